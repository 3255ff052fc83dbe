// Joins the generated display table with the requirements into the one catalogue that
// every evaluation walks.
#include "badges/catalogue.h"

#include <algorithm>

namespace tarnwell::badges {

const std::vector<BadgeDefinition>& badge_catalogue() {
    static const std::vector<BadgeDefinition> catalogue = [] {
        std::vector<BadgeDefinition> all;
        all.reserve(catalogue_entries().size());
        for (const CatalogueEntry& entry : catalogue_entries()) {
            // An entry without a requirement can never be earned by the general test;
            // the catalogue test refuses such a table before it ships.
            BadgeRequirement requirement{RequirementKind::Custom, 0, {}};
            if (auto found = find_badge_requirement(entry.id)) requirement = *found;
            all.push_back(BadgeDefinition{entry, requirement});
        }
        return all;
    }();
    return catalogue;
}

std::vector<BadgeDefinition> build_badge_catalogue() { return badge_catalogue(); }

std::optional<BadgeDefinition> find_badge_definition(std::string_view badge_id) {
    const auto& all = badge_catalogue();
    auto it = std::find_if(all.begin(), all.end(), [&](const BadgeDefinition& d) { return d.id == badge_id; });
    if (it == all.end()) return std::nullopt;
    return *it;
}

}  // namespace tarnwell::badges
