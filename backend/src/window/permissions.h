// The platform's permission report and the request of a permission. Watching the
// foreground application needs no grant on either platform we build for, so the
// report is fixed; the types allow richer reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/result.h"

namespace tarnwell::window {

enum class PermissionType { Accessibility, ScreenRecording, Automation };
enum class PermissionStatus { Granted, Denied, Unknown, NotRequired };

struct PermissionEntry {
    PermissionType permission_type = PermissionType::Accessibility;
    PermissionStatus status = PermissionStatus::Unknown;
    bool required = false;
    std::string description;
};

struct PermissionReport {
    std::string platform;
    bool all_granted = false;
    std::vector<PermissionEntry> permissions;
    std::optional<std::string> instructions;
};

PermissionReport permission_report();

// Accepts "accessibility" (nothing to grant); any other type fails with
// "Unknown permission type: " and the type.
Status request_permission(const std::string& permission_type);

}  // namespace tarnwell::window

template <>
struct tarnwell::json::Enum<tarnwell::window::PermissionType> {
    using E = tarnwell::window::PermissionType;
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{{
        {E::Accessibility, "accessibility"},
        {E::ScreenRecording, "screen_recording"},
        {E::Automation, "automation"},
    }};
};

template <>
struct tarnwell::json::Enum<tarnwell::window::PermissionStatus> {
    using E = tarnwell::window::PermissionStatus;
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{{
        {E::Granted, "granted"},
        {E::Denied, "denied"},
        {E::Unknown, "unknown"},
        {E::NotRequired, "not_required"},
    }};
};

template <>
struct tarnwell::json::Record<tarnwell::window::PermissionEntry> {
    using R = tarnwell::window::PermissionEntry;
    static constexpr std::string_view name = "PermissionEntry";
    static constexpr auto fields = std::make_tuple(
        field("permission_type", &R::permission_type), field("status", &R::status),
        field("required", &R::required), field("description", &R::description));
};

template <>
struct tarnwell::json::Record<tarnwell::window::PermissionReport> {
    using R = tarnwell::window::PermissionReport;
    static constexpr std::string_view name = "PermissionReport";
    static constexpr auto fields = std::make_tuple(
        field("platform", &R::platform), field("allGranted", &R::all_granted),
        field("permissions", &R::permissions), field("instructions", &R::instructions));
};
