#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>

#include "resources/Strings.h"
#include "table/ShownList.h"
#include "views/detail/MessageIndex.h"
#include "views/detail/SignalDetail.h"

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace morvalen {

class BitPicture;
class FactsForm;
class ValueDescriptionModel;

// The pane under the list that shows the current row's signal in its message: the picture of
// the message's bits, under it the signal's value descriptions and the message's facts. A list
// of measurement points or sensors, or no current row, shows a line saying so instead.
//
// The list's owner calls ShowRow whenever the current row changes and Invalidate whenever the
// list's rows change (fill, sort, edit), then ShowRow again. The pane reads the list only within
// these calls: what it shows is its own copy.
class DetailPane : public QWidget {
    Q_OBJECT

  public:
    explicit DetailPane(Language language, QWidget* parent = nullptr);

    // Shows the signal of table row tableRow of shown (none: no current row). The first call
    // after Invalidate indexes the list's messages once; later calls cost as much as the row's
    // message has signals.
    void ShowRow(const ShownList& shown, std::optional<std::size_t> tableRow);
    // The rows of the list changed: the next ShowRow indexes them again.
    void Invalidate();
    // Shows the pane's own texts in language.
    void SetLanguage(Language language);

    // What the pane shows, for tests.
    DetailState State() const { return m_state; }
    QString PlaceholderText() const;
    QString CutText() const;
    BitPicture& Picture() { return *m_picture; }
    const ValueDescriptionModel& Values() const { return *m_values; }
    const FactsForm& Facts() const { return *m_facts; }

  private:
    void ShowPlaceholder();
    void ShowCut();
    // Scrolls the picture of a long message to the current signal's bytes.
    void ScrollToCurrentSignal();

    Language m_language;
    MessageIndex m_index;
    DetailState m_state = DetailState::NoRow;
    QStackedLayout* m_pages;
    QLabel* m_placeholder;
    QWidget* m_content;
    QScrollArea* m_scroll;
    BitPicture* m_picture;
    QLabel* m_cut;
    ValueDescriptionModel* m_values;
    FactsForm* m_facts;
};

}  // namespace morvalen
