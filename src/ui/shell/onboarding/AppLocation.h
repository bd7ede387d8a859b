#pragma once

#include <QString>

// Where the running program lives, for the onboarding's "move it first" step.
struct AppLocation
{
    QString executable;
    // $APPIMAGE: the AppImage file this process was started from, empty otherwise.
    QString appImage;
    QString home;

    static AppLocation current();

    // The folder a moved AppImage belongs in: ~/Applications.
    QString applicationsFolder() const { return home + QStringLiteral("/Applications"); }
    // What "show me" selects: the AppImage file, else the executable.
    QString revealTarget() const { return appImage.isEmpty() ? executable : appImage; }
};

// Whether the program runs from a place that must be left first: a mounted or translocated
// location ("/Volumes/...", ".../AppTranslocation/..."), or an AppImage that is not yet under
// ~/Applications. Symbolic links are resolved first. Every AppImage runs from a /tmp mount, so
// only the AppImage file's own place counts.
bool isRunningFromDiskImage(const AppLocation& location);
