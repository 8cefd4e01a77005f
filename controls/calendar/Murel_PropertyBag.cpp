/*
 * Keeps named settings in a map and turns them into bytes and back. Values equal to their default
 * are left out, so the reader must pass the same default as the writer to get the same value back.
 */
#include "Murel_PropertyBag.h"

#include <QDataStream>
#include <QIODevice>

void Murel_PropertyBag::WriteProperty(const QString &key, const QVariant &value,
                                     const QVariant &defaultValue)
{
    // Equal to the default: nothing is written (an earlier write of the same key stays).
    if (value == defaultValue)
        return;
    values_.insert(key, value);
}

QVariant Murel_PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    const auto it = values_.constFind(key);
    return it == values_.constEnd() ? defaultValue : it.value();
}

QByteArray Murel_PropertyBag::toByteArray() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // The stream format is pinned and must match the one in fromByteArray, otherwise stored bytes
    // could be misread under another Qt.
    out.setVersion(QDataStream::Qt_6_4);
    out << values_;
    return data;
}

Murel_PropertyBag Murel_PropertyBag::fromByteArray(const QByteArray &data)
{
    Murel_PropertyBag bag;
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_4);
    QVariantMap values;
    in >> values;
    // Empty, truncated or corrupt data leaves the bag empty, so each later read returns its
    // default.
    if (in.status() == QDataStream::Ok)
        bag.values_ = values;
    return bag;
}
