#include "app/d.h"
#include "lesson/g.h"
#include "toolkit/c.h"
