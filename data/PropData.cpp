#include "data/PropData.h"
