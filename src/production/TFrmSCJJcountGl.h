#pragma once

#include "app/ui/WorkWindow.h"
#include "production/PieceCountStore.h"

#include <functional>

class CheckedDateEdit;
class QComboBox;
class QLineEdit;
class SuggestionBox;

// The piece-count records of a production period: listed, printed,
// exported, re-priced, and added or changed through the entry dialog.
class TFrmSCJJcountGl : public WorkWindow
{
    Q_OBJECT
public:
    explicit TFrmSCJJcountGl(QWidget *parent = nullptr);

    // Creates, places and shows the window modally.
    static void showWindow();

    // The query as the query bar holds it now.
    PieceCountQuery queryFromBar() const;
    // Reopens the list with the cursor on the record, or on the last row
    // when the record is not listed.
    void reloadAt(qint64 id);

protected:
    bool queryRows(RowSet &rows) override;
    void afterQuery() override;
    void onNew() override;
    void onEdit() override;
    void onDelete() override;
    void onRefresh() override;
    void onPrint() override;
    void onDesign() override;

private:
    PieceCountQuery::Type queryType() const;
    void queryTypeChanged();
    void withPeriodCaption(const std::function<void()> &report);

    PieceCountStore m_store;
    PieceCountQuery m_lastQuery;
    CheckedDateEdit *m_from;
    CheckedDateEdit *m_to;
    QComboBox *m_type;
    QLineEdit *m_value;
    SuggestionBox *m_choice;
};
