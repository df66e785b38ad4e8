#include "lesson/g.h"
#include "hints/e.h"
#include "panel/f.h"
