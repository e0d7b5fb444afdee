#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs a screen action; a database failure is shown with the server's text and the action stops
// where it failed. Returns false when it failed.
bool guarded(const std::function<void()>& action);

inline const QString deleteQuestion = QStringLiteral("Voulez-vous supprimer la ligne en cours ?");

// The deletion question in a box captioned "Confirmation", Yes and No; true on Yes.
bool confirmDelete(QWidget* parent, const QString& question = deleteQuestion);
