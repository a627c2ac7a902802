/*
 * Puts a Qt face on SensorDialogState, which holds the single working copy of what the user edits.
 * Each handler first takes the controls into the state (TakeControls), then lets the model act
 * (Choose, ChooseThreePoint, UpdateSensorControls), and writes the result back to the widgets. The
 * list and date slots have no text edit and live only in the state until StoreSensorDialog formats
 * the chosen entries on OK. The row is held by reference and is written only after the bridge
 * supply check and StoreSensorDialog's own checks find no fault. Unit labels and enable states
 * follow the SensorControls returned by each update.
 */
#include "lists/ui/SensorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "lists/UserText.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"

namespace morvalen {
namespace {

// The label id of each slot's control, for messages that name a field.
int SlotLabelId(std::size_t slot) {
    // Entry i is the label of slot i, so the order must follow the slot numbering of the record,
    // and slot must be below kSensorSlots.
    static constexpr int kIds[kSensorSlots] = {
        kIdsSensorDlgSensor,          kIdsSensorDlgComment,       kIdsSensorDlgSerialNumber,
        kIdsSensorDlgCalibrationDate, kIdsSensorDlgAmplifier,     kIdsSensorDlgSensorSignal,
        kIdsSensorDlgAtNominalValue,  kIdsSensorDlgPhysicalUnit,  kIdsSensorDlgOffset,
        kIdsSensorDlgLowerElectrical, kIdsSensorDlgLowerPhysical, kIdsSensorDlgUpperElectrical,
        kIdsSensorDlgUpperPhysical,   kIdsSensorDlgCoupling,      kIdsSensorDlgInputType,
        kIdsSensorDlgFilter,          kIdsSensorDlgBridgeType,    kIdsSensorDlgBridgePower,
        kIdsSensorDlgSensorKind,
    };
    return kIds[slot];
}

// Unit labels start as volts; those that follow the sensor's unit are renamed by each update.
QLabel* NewUnitLabel() {
    return new QLabel(QStringLiteral("V"));
}

}  // namespace

CSensorDialog::CSensorDialog(Language language, ListRow& row, QWidget* parent)
    : QDialog(parent), m_language(language), m_row(row), m_state(SensorDialogState::Open(row, language)) {
    setWindowTitle(Text(language, kIdsSensorDlgCaption));
    // Builds the widgets, shows the opened state in them and reads them straight back. The state
    // then holds exactly what the widgets show, so a value a control could not take counts as
    // chosen. The first update then sets the unit labels and enable states.
    BuildLayout();
    ShowState();
    TakeControls();
    ApplyUpdate();
    // The opening update refuses a stored bridge supply that is too long once the dialog shows.
    QTimer::singleShot(0, this, [this] { RefuseLongBridgeSupply(); });
}

void CSensorDialog::BuildLayout() {
    QGroupBox* general = BuildGeneralGroup();
    QGroupBox* characteristics = BuildCharacteristicsGroup();
    QDialogButtonBox* buttons = BuildButtons();
    auto* top = new QVBoxLayout(this);
    top->addWidget(general);
    top->addWidget(characteristics);
    top->addWidget(buttons);
    // Both steps need widgets built by the groups above: the bridge supply edit, the lists and the
    // check boxes.
    LimitBridgeSupplyTyping();
    ConnectUpdates();
}

QLineEdit* CSensorDialog::NewSlotEdit(std::size_t slot) {
    auto* field = new QLineEdit;
    // m_edits is indexed by slot. Slots that get no edit here are skipped where ShowState and
    // TakeControls test for an edit.
    m_edits[slot] = field;
    return field;
}

QComboBox* CSensorDialog::NewChoiceList(SensorChoice choice) {
    auto* box = new QComboBox;
    // Entries are added in model order, so a combo index equals the model's list position.
    for (const std::string_view entry : SensorChoiceEntries(choice, m_language))
        box->addItem(FromUtf8(entry));
    // m_lists is indexed by the SensorChoice value.
    m_lists[static_cast<std::size_t>(choice)] = box;
    // Picking the entry already shown still chooses it over a stored text it stands for.
    connect(box, &QComboBox::activated, this, [this, choice](int index) { m_state.Choose(choice, index); });
    return box;
}

QLabel* CSensorDialog::NewLabel(int id) const {
    return new QLabel(Text(m_language, id));
}

QGroupBox* CSensorDialog::BuildGeneralGroup() {
    auto* general = new QGroupBox(Text(m_language, kIdsSensorDlgGroupGeneral));
    auto* generalGrid = new QGridLayout(general);
    m_date = new QDateEdit;
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // This range matches the 1970 to 3000 span that IsValidCalendarDate accepts.
    m_date->setDateRange(QDate(1970, 1, 1), QDate(3000, 12, 31));
    const std::pair<int, QWidget*> generalRows[] = {
        {kIdsSensorDlgSensor, NewSlotEdit(kSensorSlotType)},
        {kIdsSensorDlgSerialNumber, NewSlotEdit(kSensorSlotSerialNumber)},
        {kIdsSensorDlgComment, NewSlotEdit(kSensorSlotComment)},
        {kIdsSensorDlgCalibrationDate, m_date},
        {kIdsSensorDlgAmplifier, NewChoiceList(SensorChoice::Amplifier)},
        {kIdsSensorDlgPhysicalUnit, NewSlotEdit(kSensorSlotUnit)},
        {kIdsSensorDlgSensorKind, NewChoiceList(SensorChoice::SensorKind)},
    };
    AddLabeledRows(*generalGrid, generalRows);
    return general;
}

QGroupBox* CSensorDialog::BuildCharacteristicsGroup() {
    auto* values = new QGroupBox(Text(m_language, kIdsSensorDlgGroupCharacteristics));
    auto* valuesBox = new QVBoxLayout(values);
    QGroupBox* threeGroup = BuildThreePointGroup();
    QGroupBox* fourGroup = BuildFourPointGroup();
    QGridLayout* settings = BuildSettingsGrid();
    valuesBox->addWidget(threeGroup);
    valuesBox->addWidget(fourGroup);
    valuesBox->addLayout(settings);
    return values;
}

QGroupBox* CSensorDialog::BuildThreePointGroup() {
    m_threePoint = new QCheckBox(Text(m_language, kIdsSensorDlgGroupThreePoint));
    auto* threeGroup = new QGroupBox;
    auto* threeGrid = new QGridLayout(threeGroup);
    m_sensorSignalUnit = NewUnitLabel();
    // The three m_physicalUnits labels take the physical unit on each update. The offset row gets
    // a fresh label that keeps its "V".
    m_physicalUnits[0] = NewUnitLabel();
    threeGrid->addWidget(m_threePoint, 0, 0, 1, 3);
    const std::tuple<int, std::size_t, QLabel*> threeRows[] = {
        {kIdsSensorDlgSensorSignal, kSensorSlotSensorSignal, m_sensorSignalUnit},
        {kIdsSensorDlgAtNominalValue, kSensorSlotNominalValue, m_physicalUnits[0]},
        {kIdsSensorDlgOffset, kSensorSlotOffset, NewUnitLabel()},
    };
    // Grid row 0 holds the check box across three columns, so the values take rows 1 to 3.
    for (int r = 0; r < 3; ++r) {
        const auto& [id, slot, unitLabel] = threeRows[r];
        threeGrid->addWidget(NewLabel(id), r + 1, 0);
        threeGrid->addWidget(NewSlotEdit(slot), r + 1, 1);
        threeGrid->addWidget(unitLabel, r + 1, 2);
    }
    return threeGroup;
}

QGroupBox* CSensorDialog::BuildFourPointGroup() {
    m_fourPoint = new QCheckBox(Text(m_language, kIdsSensorDlgGroupFourPoint));
    auto* fourGroup = new QGroupBox;
    auto* fourGrid = new QGridLayout(fourGroup);
    m_lowerElectricalUnit = NewUnitLabel();
    m_upperElectricalUnit = NewUnitLabel();
    m_physicalUnits[1] = NewUnitLabel();
    m_physicalUnits[2] = NewUnitLabel();
    fourGrid->addWidget(m_fourPoint, 0, 0, 1, 6);
    // Two label, edit and unit triples share each grid row, at columns 0 and 3. Lower physical,
    // for example, fills row 1, columns 3 to 5, and the check box spans all six.
    const std::tuple<int, std::size_t, QLabel*, int, int> fourRows[] = {
        {kIdsSensorDlgLowerElectrical, kSensorSlotLowerElectrical, m_lowerElectricalUnit, 1, 0},
        {kIdsSensorDlgLowerPhysical, kSensorSlotLowerPhysical, m_physicalUnits[1], 1, 3},
        {kIdsSensorDlgUpperElectrical, kSensorSlotUpperElectrical, m_upperElectricalUnit, 2, 0},
        {kIdsSensorDlgUpperPhysical, kSensorSlotUpperPhysical, m_physicalUnits[2], 2, 3},
    };
    for (const auto& [id, slot, unitLabel, r, c] : fourRows) {
        fourGrid->addWidget(NewLabel(id), r, c);
        fourGrid->addWidget(NewSlotEdit(slot), r, c + 1);
        fourGrid->addWidget(unitLabel, r, c + 2);
    }
    return fourGroup;
}

QGridLayout* CSensorDialog::BuildSettingsGrid() {
    auto* settings = new QGridLayout;
    const std::pair<int, QWidget*> settingRows[] = {
        {kIdsSensorDlgCoupling, NewChoiceList(SensorChoice::Coupling)},
        {kIdsSensorDlgInputType, NewChoiceList(SensorChoice::InputType)},
        {kIdsSensorDlgFilter, NewChoiceList(SensorChoice::Filter)},
        {kIdsSensorDlgBridgeType, NewChoiceList(SensorChoice::BridgeType)},
        {kIdsSensorDlgBridgePower, NewSlotEdit(kSensorSlotBridgeSupply)},
    };
    AddLabeledRows(*settings, settingRows);
    // Row 4 is the bridge supply, the fifth entry above, and its unit label stays volts.
    settings->addWidget(NewUnitLabel(), 4, 2);
    return settings;
}

QDialogButtonBox* CSensorDialog::BuildButtons() {
    auto* buttons = new QDialogButtonBox;
    // Enter presses OK.
    buttons->addButton(Text(m_language, kIdsButtonOk), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Text(m_language, kIdsButtonCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSensorDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSensorDialog::reject);
    return buttons;
}

void CSensorDialog::AddLabeledRows(QGridLayout& grid, std::span<const std::pair<int, QWidget*>> rows) const {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        grid.addWidget(NewLabel(rows[r].first), r, 0);
        grid.addWidget(rows[r].second, r, 1);
    }
}

void CSensorDialog::LimitBridgeSupplyTyping() {
    // New typing stops at the limit; a longer stored text is shown whole and may be shortened.
    QLineEdit* supply = m_edits[kSensorSlotBridgeSupply];
    // textEdited fires only for user edits, not for setText. Text over the limit is refused only
    // when it is longer than the last accepted text. With 12 stored characters, deleting one to
    // leave 11 is kept, while typing a 13th restores the 12. With 10 stored, an 11th is undone.
    connect(supply, &QLineEdit::textEdited, this, [this, supply](const QString& text) {
        const std::string& before = m_state.texts[kSensorSlotBridgeSupply];
        if (CharacterCount(ToUtf8(text)) > kBridgeSupplyLimit &&
            CharacterCount(ToUtf8(text)) > CharacterCount(before))
            supply->setText(FromUtf8(before));
        else
            m_state.texts[kSensorSlotBridgeSupply] = ToUtf8(text);
    });
}

void CSensorDialog::ConnectUpdates() {
    // The unit updates the labels once editing ends, not on each keystroke, while the amplifier
    // and sensor kind update on every index change.
    connect(m_edits[kSensorSlotUnit], &QLineEdit::editingFinished, this, &CSensorDialog::UpdateControls);
    connect(List(SensorChoice::Amplifier), &QComboBox::currentIndexChanged, this,
            &CSensorDialog::UpdateControls);
    connect(List(SensorChoice::SensorKind), &QComboBox::currentIndexChanged, this,
            &CSensorDialog::UpdateControls);
    connect(m_threePoint, &QCheckBox::clicked, this, &CSensorDialog::OnThreePointClicked);
    connect(m_fourPoint, &QCheckBox::clicked, this, &CSensorDialog::OnFourPointClicked);
}

void CSensorDialog::ShowState() {
    for (std::size_t slot = 0; slot < kSensorSlots; ++slot) {
        if (m_edits[slot])
            m_edits[slot]->setText(FromUtf8(m_state.texts[slot]));
    }
    for (std::size_t i = 0; i < kSensorChoiceCount; ++i) {
        // Blocking signals keeps setCurrentIndex from firing UpdateControls while the state is
        // only being shown.
        const QSignalBlocker blocker(m_lists[i]);
        m_lists[i]->setCurrentIndex(m_state.choices[i]);
    }
    m_threePoint->setChecked(m_state.threePoint);
    m_fourPoint->setChecked(m_state.fourPoint);
    m_date->setDate(QDate(m_state.date.year, m_state.date.month, m_state.date.day));
}

void CSensorDialog::TakeControls() {
    for (std::size_t slot = 0; slot < kSensorSlots; ++slot) {
        if (m_edits[slot])
            m_state.texts[slot] = ToUtf8(m_edits[slot]->text());
    }
    // A list or date the user changed replaces the stored text on OK; the others keep it.
    for (std::size_t i = 0; i < kSensorChoiceCount; ++i) {
        // Only a list whose index differs from the state is marked chosen, whether it was changed
        // by mouse or keyboard.
        if (m_lists[i]->currentIndex() != m_state.choices[i])
            m_state.Choose(static_cast<SensorChoice>(i), m_lists[i]->currentIndex());
    }
    m_state.threePoint = m_threePoint->isChecked();
    m_state.fourPoint = m_fourPoint->isChecked();
    const QDate picked = m_date->date();
    const CalendarDate date{picked.day(), picked.month(), picked.year()};
    if (!(date == m_state.date))
        m_state.ChooseDate(date);
}

void CSensorDialog::UpdateControls() {
    // The controls are taken first so the update sees the latest edits, such as a unit typed
    // before the focus left.
    TakeControls();
    RefuseLongBridgeSupply();
    ApplyUpdate();
}

void CSensorDialog::ApplyUpdate() {
    // Passing the previous controls lets a strain gauge amplifier keep the electrical unit labels.
    // The update may also set the coupling to AC in the state, so the list is set to match with
    // its signals blocked.
    m_controls = UpdateSensorControls(m_state, m_controls);
    {
        const QSignalBlocker blocker(List(SensorChoice::Coupling));
        List(SensorChoice::Coupling)->setCurrentIndex(m_state.Choice(SensorChoice::Coupling));
    }
    m_sensorSignalUnit->setText(FromUtf8(m_controls.sensorSignalUnit));
    m_lowerElectricalUnit->setText(FromUtf8(m_controls.lowerElectricalUnit));
    m_upperElectricalUnit->setText(FromUtf8(m_controls.upperElectricalUnit));
    for (QLabel* label : m_physicalUnits)
        label->setText(FromUtf8(m_controls.physicalUnit));
    List(SensorChoice::Coupling)->setEnabled(m_controls.couplingEnabled);
    List(SensorChoice::InputType)->setEnabled(m_controls.inputTypeEnabled);
    List(SensorChoice::Filter)->setEnabled(m_controls.filterEnabled);
    List(SensorChoice::BridgeType)->setEnabled(m_controls.bridgeEnabled);
    List(SensorChoice::SensorKind)->setEnabled(m_controls.bridgeEnabled);
    m_edits[kSensorSlotBridgeSupply]->setEnabled(m_controls.bridgeEnabled);
    m_edits[kSensorSlotSensorSignal]->setEnabled(m_controls.threePointValuesEnabled);
    m_edits[kSensorSlotNominalValue]->setEnabled(m_controls.threePointValuesEnabled);
    m_edits[kSensorSlotOffset]->setEnabled(m_controls.offsetEnabled);
    for (const std::size_t slot : {kSensorSlotLowerElectrical, kSensorSlotLowerPhysical,
                                   kSensorSlotUpperElectrical, kSensorSlotUpperPhysical})
        m_edits[slot]->setEnabled(m_controls.fourPointValuesEnabled);
}

void CSensorDialog::OnThreePointClicked() {
    // Taking the controls before ShowState keeps unsaved edits, because ShowState rewrites every
    // widget from the state. ShowState then shows both boxes after the one-of-two rule.
    TakeControls();
    m_state.ChooseThreePoint();
    ShowState();
    UpdateControls();
}

void CSensorDialog::OnFourPointClicked() {
    TakeControls();
    m_state.ChooseFourPoint();
    ShowState();
    UpdateControls();
}

// Returns true when the bridge supply holds more than kBridgeSupplyLimit characters. It warns at
// most once at a time and always puts the cursor back in that field.
bool CSensorDialog::RefuseLongBridgeSupply() {
    if (CharacterCount(m_state.texts[kSensorSlotBridgeSupply]) <= kBridgeSupplyLimit)
        return false;
    // The message box takes the focus, which can trigger another update; one message at a time.
    if (!m_inMessage) {
        m_inMessage = true;
        QString text = Text(m_language, kIdsTooManyCharacters);
        // An empty text in the UI language falls back to the German table.
        if (text.isEmpty())
            text = Text(Language::German, kIdsTooManyCharacters);
        ShowMessage(text.arg(static_cast<int>(kBridgeSupplyLimit)));
        m_inMessage = false;
    }
    m_edits[kSensorSlotBridgeSupply]->setFocus();
    return true;
}

void CSensorDialog::accept() {
    // Edits not yet taken, such as a field still being typed in, are read before the checks.
    TakeControls();
    if (RefuseLongBridgeSupply())
        return;
    const SensorStoreCheck check = StoreSensorDialog(m_state, m_language, m_row);
    if (check.fault == SensorStoreCheck::Fault::Refused) {
        const QString field = Text(m_language, SlotLabelId(check.slot));
        ShowMessage(field + QLatin1Char('\n') +
                    Text(m_language, kIdsCharacterNotStorable).arg(FromUtf8(check.refused)));
        // A list slot has no edit, so for it the focus stays where it is.
        if (m_edits[check.slot])
            m_edits[check.slot]->setFocus();
        return;
    }
    QDialog::accept();
}

void CSensorDialog::ShowMessage(const QString& text) {
    UserMessages().Warning(this, Text(m_language, kIdsSensorDlgCaption), text);
}

}  // namespace morvalen
