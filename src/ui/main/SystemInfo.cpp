/*
 * Keeps one list of program names with their arguments, built on the first call and handed out by
 * reference from then on.
 */
#include "ui/main/SystemInfo.h"

namespace orvex {

const std::vector<SystemInfoProgram>& SystemInfoPrograms() {
    static const std::vector<SystemInfoProgram> programs = {
        {QStringLiteral("kinfocenter"), {}},
        {QStringLiteral("hardinfo2"), {}},
        {QStringLiteral("hardinfo"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
        {QStringLiteral("xfce4-about"), {}},
    };
    return programs;
}

}  // namespace orvex
