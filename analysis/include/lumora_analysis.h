#ifndef LUMORA_ANALYSIS_H
#define LUMORA_ANALYSIS_H

/* Plain C interface of the Lumora analysis library. */

#include <stdint.h>

#if defined(LA_BUILDING_LIBRARY)
#define LA_API __attribute__((visibility("default")))
#else
#define LA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Version of the analysis algorithms; stored with every result. */
LA_API int32_t la_version(void);

#ifdef __cplusplus
}
#endif

#endif /* LUMORA_ANALYSIS_H */
