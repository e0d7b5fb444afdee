#pragma once

#include "select_screen.h"

#include <QList>

// The four code lists of the insurance agency: contract families, contract types, branches and
// risks. Each is a select list over its own dataset with a one- or two-field edit screen; they
// differ only by their declaration.
const QList<SelectScreenDecl>& insuranceReferenceLists();

// The list declared under that class name ("TfrmbrancheSelect"), as a list (Manage: choosing a
// row edits it) or as a chooser (Pick); null for a name that is none of the four.
SelectScreen* createInsuranceReferenceList(const QString& className, CallingMode mode, QWidget* parent = nullptr);
