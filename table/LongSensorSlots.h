#pragma once

#include <cstddef>

namespace morvalen {

// Slots of a long sensor record (the layout of a sensor list tagged "Sen:Vaskrel2").
inline constexpr std::size_t kSensorSlotType = 0;
inline constexpr std::size_t kSensorSlotComment = 1;
inline constexpr std::size_t kSensorSlotSerialNumber = 2;
inline constexpr std::size_t kSensorSlotCalibrationDate = 3;
inline constexpr std::size_t kSensorSlotAmplifier = 4;
inline constexpr std::size_t kSensorSlotSensorSignal = 5;  // three-point definition
inline constexpr std::size_t kSensorSlotNominalValue = 6;  // three-point definition
inline constexpr std::size_t kSensorSlotUnit = 7;
inline constexpr std::size_t kSensorSlotOffset = 8;           // three-point definition
inline constexpr std::size_t kSensorSlotLowerElectrical = 9;  // four-point definition, 9 to 12
inline constexpr std::size_t kSensorSlotLowerPhysical = 10;
inline constexpr std::size_t kSensorSlotUpperElectrical = 11;
inline constexpr std::size_t kSensorSlotUpperPhysical = 12;
inline constexpr std::size_t kSensorSlotCoupling = 13;
inline constexpr std::size_t kSensorSlotInputType = 14;
inline constexpr std::size_t kSensorSlotFilter = 15;
inline constexpr std::size_t kSensorSlotBridgeType = 16;
inline constexpr std::size_t kSensorSlotBridgeSupply = 17;
inline constexpr std::size_t kSensorSlotKind = 18;
// A long sensor record has slots 0 to 18.
inline constexpr std::size_t kSensorSlots = 19;

}  // namespace morvalen
