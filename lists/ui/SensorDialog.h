#pragma once

#include <QDialog>
#include <array>
#include <span>
#include <utility>

#include "lists/SensorDialogModel.h"
#include "resources/Strings.h"
#include "table/ListRow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace morvalen {

// Edits one long sensor record: text fields, the drop-down lists, the calibration date and the
// choice between a three-point and a four-point definition.
class CSensorDialog : public QDialog {
    Q_OBJECT

  public:
    // Shows slots 0 to 18 of row; on OK (accept) they are written back into row.
    CSensorDialog(Language language, ListRow& row, QWidget* parent = nullptr);

    // The controls, for the widget tests: the text field of a slot (nullptr for slots shown by
    // a list or the date picker), a list, the date picker, the two check boxes, the unit labels.
    QLineEdit* SlotEdit(std::size_t slot) const { return m_edits[slot]; }
    QComboBox* List(SensorChoice choice) const { return m_lists[static_cast<std::size_t>(choice)]; }
    QDateEdit* DateEdit() const { return m_date; }
    QCheckBox* ThreePointBox() const { return m_threePoint; }
    QCheckBox* FourPointBox() const { return m_fourPoint; }
    QLabel* SensorSignalUnit() const { return m_sensorSignalUnit; }
    QLabel* LowerElectricalUnit() const { return m_lowerElectricalUnit; }
    QLabel* UpperElectricalUnit() const { return m_upperElectricalUnit; }
    QLabel* NominalValueUnit() const { return m_physicalUnits[0]; }

  public slots:
    // OK: refuses a bridge supply of more than 10 characters and text a list file cannot hold,
    // otherwise stores the record into the row and closes.
    void accept() override;
    // Takes the control values and applies the label and enable rules.
    void UpdateControls();
    void OnThreePointClicked();
    void OnFourPointClicked();

  private:
    // A warning titled with the dialog's caption.
    void ShowMessage(const QString& text);
    // Builds the dialog from its groups, top to bottom, then wires the controls.
    void BuildLayout();
    // A text field for the slot, a drop-down list of the choice's entries, a field label.
    QLineEdit* NewSlotEdit(std::size_t slot);
    QComboBox* NewChoiceList(SensorChoice choice);
    QLabel* NewLabel(int id) const;
    // Name, serial number, comment, calibration date, amplifier, unit and sensor kind.
    QGroupBox* BuildGeneralGroup();
    // The three-point and four-point definitions above the amplifier settings.
    QGroupBox* BuildCharacteristicsGroup();
    QGroupBox* BuildThreePointGroup();
    QGroupBox* BuildFourPointGroup();
    QGridLayout* BuildSettingsGrid();
    QDialogButtonBox* BuildButtons();
    // One row per entry: the label of the id, then its control.
    void AddLabeledRows(QGridLayout& grid, std::span<const std::pair<int, QWidget*>> rows) const;
    // Typing into the bridge supply stops at its limit.
    void LimitBridgeSupplyTyping();
    // The controls whose changes run the label and enable rules.
    void ConnectUpdates();
    void ShowState();
    void TakeControls();
    // The label and enable rules for the state taken from the controls.
    void ApplyUpdate();
    // Message 61716 with the focus on the bridge supply when it is too long; true when shown.
    bool RefuseLongBridgeSupply();

    Language m_language;
    ListRow& m_row;
    SensorDialogState m_state;
    SensorControls m_controls;
    bool m_inMessage = false;
    std::array<QLineEdit*, kSensorSlots> m_edits{};
    std::array<QComboBox*, kSensorChoiceCount> m_lists{};
    QDateEdit* m_date = nullptr;
    QCheckBox* m_threePoint = nullptr;
    QCheckBox* m_fourPoint = nullptr;
    QLabel* m_sensorSignalUnit = nullptr;
    QLabel* m_lowerElectricalUnit = nullptr;
    QLabel* m_upperElectricalUnit = nullptr;
    std::array<QLabel*, 3> m_physicalUnits{};
};

}  // namespace morvalen
