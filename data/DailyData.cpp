#include "data/DailyData.h"
