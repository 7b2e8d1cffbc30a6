#include "data/MonthRewardData.h"
