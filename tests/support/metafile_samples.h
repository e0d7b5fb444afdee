#pragma once

#include <QByteArray>

// Two small letterheads written record by record: a 40 x 20 mm frame with the word "TALVO" in it.
QByteArray sampleWmf();
QByteArray sampleEmf();
