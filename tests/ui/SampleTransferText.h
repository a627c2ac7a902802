#pragma once

#include <QByteArray>

namespace morvalen::test {

// The transfer text of the three rows of test::kMeasurementPointList, selected in ascending
// order.
inline const QByteArray kAllThreeRows =
    "MSL:\tMnr:10\tName:Druck\tEinheit:bar\tPol:positiv\tBereichSollVon:0\tBereichSollBis:16\t"
    "Mnr:2\tName:Temp C:\\x\tEinheit:\xB0"
    "C\tPol:positiv\tBereichSollVon:-40\tBereichSollBis:150\t"
    "Mnr:7\tName:A\tEinheit:\tPol:\tBereichSollVon:\tBereichSollBis:\t";

}  // namespace morvalen::test
