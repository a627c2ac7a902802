// The field editor and the sensor dialog: controls shown and hidden, button position, the OK
// rules with their messages, and the sensor dialog's lists, labels and enable states.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "lists/ui/FieldEditorDialog.h"
#include "lists/ui/SensorDialog.h"
#include "tests/ui/RecordedMessages.h"

using namespace morvalen;

namespace {

// Builds a model with labels "Name i" and values "vi" for i from 0 to count-1, so each test can
// tell which edit received which field.
FieldEditorModel Model(int count) {
    FieldEditorModel model;
    for (int i = 0; i < count; ++i) {
        model.labels.push_back("Name " + std::to_string(i));
        model.values.push_back("v" + std::to_string(i));
    }
    return model;
}

// A sensor row sized to kListRowSlots; the tests below index slots up to 18 in it.
ListRow EmptySensorRow() {
    return ListRow(kListRowSlots);
}

}  // namespace

// Tests of CFieldEditorDialog and CSensorDialog, with every message recorded in m_messages rather
// than shown.
class ListDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    // Clears the recorded messages before each test, so every Texts() check sees only that test's
    // messages.
    void init() { m_messages.shown.clear(); }

    void fieldEditorHidesUnusedFields_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("six") << 6;
        QTest::newRow("one") << 1;
        QTest::newRow("fifteen") << 15;
    }

    // The first 16 edits are checked: those below count are visible and labelled, the rest are
    // hidden with empty labels. With count 6, for example, OK sits 8 pixels below the top of the
    // unused Edit(6). Each data row keeps count under 16, so Edit(count) exists.
    void fieldEditorHidesUnusedFields() {
        QFETCH(int, count);
        FieldEditorModel model = Model(count);
        CFieldEditorDialog dialog(Language::German, "Messstelle definieren", model);
        QCOMPARE(dialog.windowTitle(), QString("Messstelle definieren"));
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(dialog.Edit(i)->isVisibleTo(&dialog), i < count);
            QCOMPARE(dialog.Label(i)->text().isEmpty(), i >= count);
        }
        QCOMPARE(dialog.Label(0)->text(), QString("Name 0"));
        QCOMPARE(dialog.Edit(count - 1)->text(), QString("v%1").arg(count - 1));
        QCOMPARE(dialog.OkButton()->y(), dialog.Edit(count)->y() + 8);
        QCOMPARE(dialog.CancelButton()->y(), dialog.OkButton()->y());
    }

    // With 16 fields no edit is left unused, so OK has to sit below the bottom of the last one.
    void fieldEditorWithSixteenFieldsHidesNothing() {
        FieldEditorModel model = Model(16);
        CFieldEditorDialog dialog(Language::English, "Define sensor", model);
        for (int i = 0; i < 16; ++i)
            QVERIFY(dialog.Edit(i)->isVisibleTo(&dialog));
        QVERIFY(dialog.OkButton()->y() > dialog.Edit(15)->y() + dialog.Edit(15)->height());
    }

    // A wide list of 21 fields gets an edit for each field beyond the 16, and accepting writes the
    // edit texts back into model.values.
    void fieldEditorEditsEveryFieldOfAWideList() {
        FieldEditorModel model = Model(21);
        CFieldEditorDialog dialog(Language::English, "Define sensor", model);
        QVERIFY(dialog.Edit(20)->isVisibleTo(&dialog));
        dialog.Edit(20)->setText("last");
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(model.values[20], std::string("last"));
    }

    // OK trims spaces and tabs from both ends; the ä is stored as the single byte 0xE4, not as
    // UTF-8's two bytes.
    void fieldEditorTrimsOnOk() {
        FieldEditorModel model = Model(3);
        CFieldEditorDialog dialog(Language::German, "t", model);
        dialog.Edit(0)->setText("  Druck \t");
        dialog.Edit(1)->setText(QString::fromUtf8("Polarit\u00E4t"));
        dialog.accept();
        QVERIFY(m_messages.Texts().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(model.values[0], std::string("Druck"));
        QCOMPARE(model.values[1], std::string("Polarit\xE4t"));
    }

    // The message quotes the label of the first field in the dialog's language.
    void fieldEditorRefusesAnEmptyFirstField_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("German") << int(Language::German)
                                << QString::fromUtf8("Das Feld \"Name 0\" darf nicht leer sein.");
        QTest::newRow("English") << int(Language::English)
                                 << QString("The field \"Name 0\" must not be empty.");
    }

    // A first field holding only spaces counts as empty and is refused, while the cleared field 3
    // is allowed. The dialog stays open, the model keeps "v0", and reject closes the dialog.
    void fieldEditorRefusesAnEmptyFirstField() {
        QFETCH(int, language);
        QFETCH(QString, message);
        FieldEditorModel model = Model(4);
        CFieldEditorDialog dialog(Language(language), "t", model);
        dialog.show();
        dialog.Edit(0)->setText("   ");
        dialog.Edit(3)->clear();
        dialog.accept();
        QCOMPARE(m_messages.Texts(), QStringList{message});
        QVERIFY(dialog.isVisible());
        QCOMPARE(model.values[0], std::string("v0"));
        dialog.reject();
    }

    // Fields after the first may be empty; field 12 holds only spaces and is stored as an empty
    // string after trimming.
    void fieldEditorStoresEmptyLaterFields() {
        // A three-point sensor row leaves its four-point fields empty.
        FieldEditorModel model = Model(13);
        CFieldEditorDialog dialog(Language::German, "Sensor definieren", model);
        for (int i = 8; i < 12; ++i)
            dialog.Edit(i)->clear();
        dialog.Edit(12)->setText("  ");
        dialog.accept();
        QVERIFY(m_messages.Texts().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(model.values[0], std::string("v0"));
        QCOMPARE(model.values[8], std::string());
        QCOMPARE(model.values[12], std::string());
    }

    // The window has to be active before focus can be checked; typing then goes into field 0, and
    // Tab moves on to field 1.
    void fieldEditorTypingStartsInTheFirstField() {
        FieldEditorModel model = Model(3);
        CFieldEditorDialog dialog(Language::German, "t", model);
        for (int i = 0; i < 3; ++i)
            dialog.Edit(i)->clear();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.Edit(0)));
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "Druck");
        QCOMPARE(dialog.Edit(0)->text(), QString("12"));
        QCOMPARE(dialog.Edit(1)->text(), QString("Druck"));
        dialog.reject();
    }

    // The Ω is refused and quoted in the message; the dialog stays open and the model keeps "v1".
    void fieldEditorRefusesTextAListFileCannotHold() {
        FieldEditorModel model = Model(2);
        CFieldEditorDialog dialog(Language::English, "t", model);
        dialog.show();
        dialog.Edit(1)->setText(QString::fromUtf8("5 \u2126"));
        dialog.accept();
        QCOMPARE(m_messages.Texts().size(), 1);
        QVERIFY(m_messages.Texts()[0].contains(QString::fromUtf8("\u2126")));
        QVERIFY(dialog.isVisible());
        QCOMPARE(model.values[1], std::string("v1"));
        dialog.reject();
    }

    // The column kinds come from the ColumnSet: von is Real, so "abc" is refused with a message
    // that names the column. A comma decimal such as "-4,5" is accepted and stored exactly as
    // typed.
    void fieldEditorRefusesTextInANumericField() {
        FieldEditorModel model =
            FieldEditorModel::FromRow({"MNr", "von"}, ListRow{"1", "0"},
                                      ColumnSet{{"MNr", SortKind::Integer}, {"von", SortKind::Real}});
        CFieldEditorDialog dialog(Language::English, "t", model);
        dialog.show();
        dialog.Edit(1)->setText(QStringLiteral("abc"));
        dialog.accept();
        QCOMPARE(m_messages.Texts(),
                 QStringList{QStringLiteral("The field \"von\" needs a number, such as -40 or 0.5.")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(model.values[1], std::string("0"));
        dialog.Edit(1)->setText(QStringLiteral("-4,5"));
        dialog.accept();
        QCOMPARE(model.values[1], std::string("-4,5"));
    }

    // A new row opens with the default choices: bridge type has no selection (-1), and the date
    // shows 1970-01-01. Slots 9 and 17 are disabled. On OK the amplifier is stored as the German
    // text, the date slot stays empty and slot 18 gets "Passive".
    void sensorDialogOpensANewRowWithItsDefaults() {
        ListRow row = EmptySensorRow();
        CSensorDialog dialog(Language::German, row);
        QCOMPARE(dialog.windowTitle(), QString("Vaskrel Sensor"));
        QCOMPARE(dialog.List(SensorChoice::Amplifier)->currentText(), QString("Spannung"));
        QCOMPARE(dialog.List(SensorChoice::Coupling)->currentText(), QString("DC"));
        QCOMPARE(dialog.List(SensorChoice::InputType)->currentText(), QString("Single"));
        QCOMPARE(dialog.List(SensorChoice::Filter)->currentText(), QString("No Filter"));
        QCOMPARE(dialog.List(SensorChoice::SensorKind)->currentText(), QString("Passive"));
        QCOMPARE(dialog.List(SensorChoice::BridgeType)->currentIndex(), -1);
        QCOMPARE(dialog.DateEdit()->date(), QDate(1970, 1, 1));
        QVERIFY(dialog.ThreePointBox()->isChecked());
        QVERIFY(!dialog.FourPointBox()->isChecked());
        QVERIFY(!dialog.SlotEdit(9)->isEnabled());
        QVERIFY(!dialog.SlotEdit(17)->isEnabled());
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(row[3], std::string());  // no date until one is set
        QCOMPARE(row[4], std::string("Spannung"));
        QCOMPARE(row[16], std::string());
        QCOMPARE(row[18], std::string("Passive"));
    }

    // The stored date " 7.11.2023" is read as day.month.year, and "voltage" is matched to the
    // English entry "Voltage". A date set in the dialog is written as " 5.03.2024": the day is
    // padded with a space to two characters and the month with a zero.
    void sensorDialogShowsAndKeepsTheStoredDate() {
        ListRow row = EmptySensorRow();
        row[3] = " 7.11.2023";
        row[4] = "voltage";
        CSensorDialog dialog(Language::English, row);
        QCOMPARE(dialog.DateEdit()->date(), QDate(2023, 11, 7));
        QCOMPARE(dialog.List(SensorChoice::Amplifier)->currentText(), QString("Voltage"));
        dialog.DateEdit()->setDate(QDate(2024, 3, 5));
        dialog.accept();
        QCOMPARE(row[3], std::string(" 5.03.2024"));
    }

    // Each row stores an amplifier text or date the dialog would not write itself: another
    // language, ISO form, a day that does not exist, or nothing at all.
    void sensorDialogKeepsWhatTheUserDidNotTouch_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("amplifier");
        QTest::addColumn<QString>("date");
        QTest::newRow("English amplifier, German UI") << int(Language::German) << "Voltage"
                                                      << "3.4.2025";
        QTest::newRow("German amplifier, English UI") << int(Language::English) << "DMS"
                                                      << "2025-04-03";
        QTest::newRow("no such day") << int(Language::German) << "Spannung"
                                     << "29.02.2023";
        QTest::newRow("empty date") << int(Language::English) << "Voltage"
                                    << "";
    }

    // Filled slots 10 to 12 make the dialog open in four-point mode. Only slot 0 is changed, and
    // the date, amplifier and point slots must come back byte for byte.
    void sensorDialogKeepsWhatTheUserDidNotTouch() {
        QFETCH(int, language);
        QFETCH(QString, amplifier);
        QFETCH(QString, date);
        ListRow row = EmptySensorRow();
        row[3] = date.toStdString();
        row[4] = amplifier.toStdString();
        row[10] = "0";
        row[11] = "10";
        row[12] = "500";
        const ListRow before = row;
        CSensorDialog dialog(Language(language), row);
        QVERIFY(dialog.FourPointBox()->isChecked());
        dialog.SlotEdit(0)->setText("K1");
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(row[0], std::string("K1"));
        for (const std::size_t slot : {3u, 4u, 10u, 11u, 12u})
            QCOMPARE(row[slot], before[slot]);
    }

    // activated(0) stands for the user picking the shown entry again, which counts as a choice, so
    // the amplifier is rewritten in the dialog's language. Setting the same date likewise rewrites
    // it in the dialog's own form " 3.04.2025".
    void sensorDialogStoresWhatTheUserPicked() {
        ListRow row = EmptySensorRow();
        row[3] = "3.4.2025";
        row[4] = "Voltage";
        CSensorDialog dialog(Language::German, row);
        emit dialog.List(SensorChoice::Amplifier)->activated(0);  // the entry shown, picked again
        dialog.DateEdit()->setDate(QDate(2025, 4, 3));
        dialog.accept();
        QCOMPARE(row[3], std::string(" 3.04.2025"));
        QCOMPARE(row[4], std::string("Spannung"));
    }

    // The charge amplifier switches all three units to pC, sets coupling to AC and disables slot
    // 8. Strain gauge changes only the sensor signal unit to mV/V, enables bridge type and
    // disables coupling; sensor kind 1 then gives mV.
    void sensorDialogChargeAndStrainGauge() {
        ListRow row = EmptySensorRow();
        CSensorDialog dialog(Language::German, row);
        dialog.List(SensorChoice::Amplifier)->setCurrentIndex(kAmplifierCharge);
        QCOMPARE(dialog.SensorSignalUnit()->text(), QString("pC"));
        QCOMPARE(dialog.LowerElectricalUnit()->text(), QString("pC"));
        QCOMPARE(dialog.UpperElectricalUnit()->text(), QString("pC"));
        QCOMPARE(dialog.List(SensorChoice::Coupling)->currentText(), QString("AC"));
        QVERIFY(!dialog.SlotEdit(8)->isEnabled());
        dialog.List(SensorChoice::Amplifier)->setCurrentIndex(kAmplifierStrainGauge);
        QCOMPARE(dialog.SensorSignalUnit()->text(), QString("mV/V"));
        QCOMPARE(dialog.LowerElectricalUnit()->text(), QString("pC"));
        QVERIFY(dialog.List(SensorChoice::BridgeType)->isEnabled());
        QVERIFY(!dialog.List(SensorChoice::Coupling)->isEnabled());
        dialog.List(SensorChoice::SensorKind)->setCurrentIndex(1);
        QCOMPARE(dialog.SensorSignalUnit()->text(), QString("mV"));
    }

    // Finishing the edit of slot 7 copies its text into the nominal value unit label.
    void sensorDialogUnitFollowsThePhysicalUnit() {
        ListRow row = EmptySensorRow();
        CSensorDialog dialog(Language::German, row);
        dialog.SlotEdit(7)->setText("bar");
        emit dialog.SlotEdit(7)->editingFinished();
        QCOMPARE(dialog.NominalValueUnit()->text(), QString("bar"));
    }

    // Slots 9 and 11 being filled make the row four-point, which disables slot 5. Switching to
    // three points enables slot 5 again, and OK clears slots 9 and 11 while keeping slot 5.
    void sensorDialogFourPointsAndTheSwitch() {
        ListRow row = EmptySensorRow();
        row[5] = "2";
        row[9] = "0";
        row[11] = "10";
        CSensorDialog dialog(Language::German, row);
        QVERIFY(dialog.FourPointBox()->isChecked());
        QVERIFY(!dialog.SlotEdit(5)->isEnabled());
        QVERIFY(dialog.SlotEdit(9)->isEnabled());
        dialog.OnThreePointClicked();
        QVERIFY(dialog.ThreePointBox()->isChecked());
        QVERIFY(!dialog.FourPointBox()->isChecked());
        QVERIFY(dialog.SlotEdit(5)->isEnabled());
        dialog.accept();
        QCOMPARE(row[5], std::string("2"));
        QCOMPARE(row[9], std::string());
        QCOMPARE(row[11], std::string());
    }

    // With a DMS amplifier, a bridge supply of 11 characters is shown whole but refused on OK,
    // naming the limit of 10, and the row keeps it. After one Backspace the edit holds 10
    // characters and refuses an 11th, so the next OK stores "1234567890".
    void sensorDialogBridgeSupplyLimit() {
        ListRow row = EmptySensorRow();
        row[4] = "DMS";
        row[17] = "12345678901";
        CSensorDialog dialog(Language::German, row);
        dialog.show();
        QCOMPARE(dialog.SlotEdit(17)->text(), QString("12345678901"));  // shown whole
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QVERIFY(m_messages.Texts().contains(QString("Geben Sie bitte nicht mehr als 10 Zeichen ein.")));
        QCOMPARE(row[17], std::string("12345678901"));
        dialog.SlotEdit(17)->setFocus();
        dialog.SlotEdit(17)->end(false);
        QTest::keyClick(dialog.SlotEdit(17), Qt::Key_Backspace);
        QTest::keyClick(dialog.SlotEdit(17), Qt::Key_A);  // would be 11 again: refused
        QCOMPARE(dialog.SlotEdit(17)->text(), QString("1234567890"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(row[17], std::string("1234567890"));
    }

  private:
    // The dialogs' messages, recorded instead of shown.
    test::RecordedMessages m_messages;
};

// QTEST_MAIN provides main, which creates the QApplication and runs every private slot of
// ListDialogsTest.
QTEST_MAIN(ListDialogsTest)
#include "lists_dialogs_test.moc"
