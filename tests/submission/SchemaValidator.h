#pragma once
// Validates an instance against the tax authority's schemas, offline. The 2021 schemas are not
// published in the local copy, so the instance's 2021 namespace and entry-point names are
// rewritten to their 2020 twins for the check only.

#include <string>
#include <vector>

namespace vaxito::test {

// The errors Xerces reports; empty when the instance is valid.
std::vector<std::string> ValideerTegenTaxonomie(const std::string& instantie);

} // namespace vaxito::test
