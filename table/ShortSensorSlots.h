#pragma once

#include <cstddef>

namespace morvalen {

// Slots of a short sensor record (the layout of a sensor list outside Vaskrel4 mode).
inline constexpr std::size_t kShortSensorSlotType = 0;  // the sensor's name
inline constexpr std::size_t kShortSensorSlotDesignation = 1;
inline constexpr std::size_t kShortSensorSlotSerialNumber = 2;
inline constexpr std::size_t kShortSensorSlotCalibrationDate = 3;
inline constexpr std::size_t kShortSensorSlotSensorSignal = 4;  // at the nominal value, in mV
inline constexpr std::size_t kShortSensorSlotNominalValue = 5;  // physical
inline constexpr std::size_t kShortSensorSlotUnit = 6;
inline constexpr std::size_t kShortSensorSlotOffset = 7;           // in mV
inline constexpr std::size_t kShortSensorSlotLowerElectrical = 8;  // lower point, in V
inline constexpr std::size_t kShortSensorSlotLowerPhysical = 9;
inline constexpr std::size_t kShortSensorSlotUpperElectrical = 10;  // upper point, in V
inline constexpr std::size_t kShortSensorSlotUpperPhysical = 11;
inline constexpr std::size_t kShortSensorSlotSupply = 12;  // supply voltage, in V
// A short sensor record has slots 0 to 12.
inline constexpr std::size_t kShortSensorSlots = 13;

}  // namespace morvalen
