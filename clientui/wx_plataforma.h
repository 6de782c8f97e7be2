// Include before any toolkit header (see family/controls/wx_plataforma.h).
#pragma once

#include "family/controls/wx_plataforma.h"
