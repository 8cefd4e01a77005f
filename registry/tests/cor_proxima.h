#pragma once
// Photos are stored as JPEG, which keeps a flat colour within a few steps of each channel.
#include <QColor>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

inline ::testing::AssertionResult corProxima(QRgb obtida, QRgb esperada)
{
    const int d = std::max({std::abs(qRed(obtida) - qRed(esperada)), std::abs(qGreen(obtida) - qGreen(esperada)),
                            std::abs(qBlue(obtida) - qBlue(esperada))});
    if (d <= 4)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QColor(obtida).name().toStdString() << " is not near "
                                         << QColor(esperada).name().toStdString();
}
