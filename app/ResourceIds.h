// ResourceIds.h: ids of the resources that res/quadrillo.rc binds, shared by the script and the code.
// Resource compilers read this file through the C preprocessor: plain #define lines only, and an
// include guard, as a resource compiler need not know #pragma once.
#ifndef QUADRILLO_RESOURCE_IDS_H
#define QUADRILLO_RESOURCE_IDS_H

#define IDI_QUADRILLO 101

#endif
