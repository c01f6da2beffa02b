#pragma once
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The loader dialog's controls as tests reach them, and what a user trying to leave during a road does.
namespace LoaderDialogControls {

constexpr int kProgress = 1246, kStart = 1247, kForce = 1248, kBrowse = 1264, kPath = 1304;

template <class T> T* Control(QDialog& dialog, int id) {
    T* control = dialog.findChild<T*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// Esc, Enter and the close box while a road runs: the dialog stays, its start button disabled.
inline void ExpectLeavingRefused(QDialog& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(Control<QPushButton>(dialog, kStart)->isEnabled());
}

} // namespace LoaderDialogControls
