/*
 * Builds tab-separated list files in memory from a seeded mt19937, so one seed always gives the
 * same bytes. Every line draws its numbers and texts from that one generator in append order, so
 * moving an append changes all later lines.
 */
#include "bench/gen/ListGen.h"

#include <random>
#include <string_view>

namespace morvalen::bench {
namespace {

constexpr std::string_view kUnits[] = {"bar",
                                       "kN",
                                       "\xB0"
                                       "C",
                                       "1/min",
                                       "m/s\xB2",
                                       "A",
                                       "mm"};
constexpr std::string_view kPlaces[] = {"Druck Vorlauf", "Temperatur \xD6l", "Kraft St\xFCtze",
                                        "Drehzahl Welle", "Beschleunigung Lager"};
constexpr std::string_view kAmplifiers[] = {"Spannung", "Ladung", "DMS"};
constexpr std::string_view kFilters[] = {"No Filter", "HP 22Hz", "LP 1 500Hz", "LP2 1kHz", "LP3 4kHz"};

// N is deduced from the table, so a new entry widens the choice with no count to update.
template <std::size_t N>
std::string_view Pick(std::mt19937& random, const std::string_view (&texts)[N]) {
    return texts[random() % N];
}

// range must be positive; 100 gives "0" to "99".
std::string Number(std::mt19937& random, int range) {
    return std::to_string(static_cast<int>(random() % range));
}

}  // namespace

std::string GenerateMeasurementPointList(std::size_t dataLines, uint32_t seed) {
    std::mt19937 random(seed);
    // Six quoted names for the six tab-separated cells each data line writes.
    std::string out = "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\t\"Polarit\xE4t\"\t\"von\"\t\"bis\"\r\n";
    out.reserve(dataLines * 48);
    for (std::size_t i = 0; i < dataLines; ++i) {
        out += Number(random, 1000000);
        out += '\t';
        out += Pick(random, kPlaces);
        out += ' ';
        out += Number(random, 100);
        out += '\t';
        out += Pick(random, kUnits);
        // One draw picks the polarity: a bipolar line puts a minus sign before its lower bound, a
        // positive one does not.
        out += random() % 2 ? "\tpositiv\t" : "\tbipolar\t-";
        out += Number(random, 500);
        out += '\t';
        out += Number(random, 5000);
        out += "\r\n";
    }
    return out;
}

std::string GenerateLongSensorList(std::size_t dataLines, uint32_t seed) {
    std::mt19937 random(seed);
    std::string out =
        "Sen:Vaskrel2\r\n\"Sensortyp\"\t\"Bezeichnung\"\t\"SN\"\t\"Kal.datum\"\t\"Verst\xE4rker\"\t"
        "\"Sensorsignal\"\t\"Nennwert\"\t\"Einheit\"\t\"Offset V\"\t\"UE/V von\"\t\"Phys von\"\t\"UE/V "
        "bis\"\t"
        "\"Phys bis\"\t\"Kopplung\"\t\"Eingangstyp\"\t\"Filter\"\t\"Br.Typ\"\t\"Br.Vers.\"\t\"Active\"\r\n";
    out.reserve(dataLines * 96);
    for (std::size_t i = 0; i < dataLines; ++i) {
        out += "DA-";
        out += Number(random, 1000);
        out += '\t';
        out += Pick(random, kPlaces);
        out += '\t';
        out += Number(random, 100000);
        out += "\t 3.04.2025\t";
        out += Pick(random, kAmplifiers);
        out += '\t';
        out += Number(random, 100);
        out += '\t';
        out += Number(random, 5000);
        out += '\t';
        out += Pick(random, kUnits);
        // Offset 0, four empty range cells, coupling and input type; with the filter, two empty
        // bridge cells and Passive, each line keeps the header's 19 columns.
        out += "\t0\t\t\t\t\tDC\tSingle\t";
        out += Pick(random, kFilters);
        out += "\t\t\tPassive\r\n";
    }
    return out;
}

}  // namespace morvalen::bench
