#include "lesson/g.h"

#include "app/d.h"  // planted
