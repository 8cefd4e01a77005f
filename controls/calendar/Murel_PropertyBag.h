#pragma once
// The design-time property store of a Murelon: keys with a default each. A value equal to
// its default is not stored, and a key that is not stored reads as its default.
#include "MurelGlobal.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class MUREL_EXPORT Murel_PropertyBag {
public:
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue);
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue) const;

    bool contains(const QString &key) const { return values_.contains(key); }
    const QVariantMap &values() const { return values_; }
    void setValues(const QVariantMap &values) { values_ = values; }
    void clear() { values_.clear(); }

    // Saving and loading (QDataStream form; colours and fonts keep their types).
    QByteArray toByteArray() const;
    static Murel_PropertyBag fromByteArray(const QByteArray &data);

private:
    QVariantMap values_;
};
