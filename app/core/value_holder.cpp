#include "value_holder.h"
