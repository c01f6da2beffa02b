#pragma once
#include <QString>

// The message of an operation whose worker thread could not be started (a per-user thread limit, no memory for a
// stack): the program could not start the work, with the error icon. Shows it from any thread and returns when it
// is answered; an empty caption takes the application's title.
void ShowWorkNotStarted(const QString& caption = QString());
