#pragma once

#include "period_box.h"
#include "document_form.h"
#include "select_screen.h"

// "Camions": the picker of trucks, filtered on the start of the registration, over its own copy of
// ICAMION. Callers preset the text typed; those that need a period (per-truck reports) show its
// "Du:" / "Au :" box, both today when it opens.
class TfrmcamionSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TfrmcamionSelect(QWidget* parent = nullptr, CallingMode mode = CallingMode::Pick);

    QLineEdit* filterBox() const { return box(0); }
    void setPresetCode(const QString& code);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool preset_ = false;
    bool opened_ = false;
};

// A registration typed in a screen: the truck when it is known (case ignored), otherwise the
// picker opened on what was typed. Nothing when the picker was cancelled.
std::optional<PickedRow> resolveTruck(const QString& typed, QWidget* parent = nullptr);

// The truck field of a screen's header: resolved on leaving it and on a double-click; the
// registration as stored is all it copies. Emptied, it names no truck.
DocPick truckPick(const QString& field);
