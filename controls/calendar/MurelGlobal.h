/*
 * Exports the marked symbols when MUREL_LIBRARY is defined and imports them otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(MUREL_LIBRARY)
#define MUREL_EXPORT Q_DECL_EXPORT
#else
#define MUREL_EXPORT Q_DECL_IMPORT
#endif
