#include "toolkit/c.h"
#include "walk/a.h"
#include <view/not_quoted.h>
