#pragma once
// The design-time property store of a control: keys with a default each. A value equal to
// its default is not stored, and a key that is not stored reads as its default. Header-only,
// so each control library carries it without exporting anything of its own.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace jov::controles {

class PropertyBag {
public:
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
    {
        // Equal to the default: nothing is written (an earlier write of the same key stays).
        if (value == defaultValue)
            return;
        values_.insert(key, value);
    }

    QVariant ReadProperty(const QString &key, const QVariant &defaultValue) const
    {
        const auto it = values_.constFind(key);
        return it == values_.constEnd() ? defaultValue : it.value();
    }

    bool contains(const QString &key) const { return values_.contains(key); }
    const QVariantMap &values() const { return values_; }
    void setValues(const QVariantMap &values) { values_ = values; }
    void clear() { values_.clear(); }

    // Saving and loading (QDataStream form; colours and fonts keep their types).
    QByteArray toByteArray() const
    {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << values_;
        return data;
    }

    static PropertyBag fromByteArray(const QByteArray &data)
    {
        PropertyBag bag;
        QDataStream in(data);
        in.setVersion(QDataStream::Qt_6_4);
        QVariantMap values;
        in >> values;
        if (in.status() == QDataStream::Ok)
            bag.values_ = values;
        return bag;
    }

private:
    QVariantMap values_;
};

}  // namespace jov::controles
