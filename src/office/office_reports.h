#pragma once

namespace agenda {

// The two task lists: their commands (taches, taches-en-instance) and the agenda's report menu.
void registerAgendaReports();

} // namespace agenda
