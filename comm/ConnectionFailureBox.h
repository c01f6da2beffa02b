#pragma once
#include <QString>

// The message of every PLC operation whose link does not open: "USB  " followed by string 772 on USB, string
// 846 followed by string 772 on the other links, with the error icon.
QString ConnectionFailureText(int connectionType);

// Shows the message from any thread and returns when it is answered; an empty caption takes the application's
// title.
void ShowConnectionFailure(int connectionType, const QString& caption = QString());
