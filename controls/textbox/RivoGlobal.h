/*
 * Marks symbols as exported when RIVO_LIBRARY is defined, otherwise as imported.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(RIVO_LIBRARY)
#define RIVO_EXPORT Q_DECL_EXPORT
#else
#define RIVO_EXPORT Q_DECL_IMPORT
#endif
