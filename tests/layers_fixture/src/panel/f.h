#include "panel/f_parts.h"
#include "view/b.h"
