/*
 * Keeps the named contexts of an instance in the order they were made. MakeNewContext first
 * converts both dates with MakeXBRLDate, so a repeated name is compared in that form: the same
 * identifier and dates return the existing context, and other values throw. A new context starts
 * with party 1 and one use, and it takes as alias the first earlier context with the same
 * identifier and dates.
 */
#include "submission/TContextList_p.h"

#include "submission/XbrlBase.h"

namespace vaxito {

TXContext* TContextList::MakeNewContext(TTaxData* taxData, const std::string& naam,
                                        const std::string& identifier, const std::string& begin,
                                        const std::string& eind) {
    const std::string b = MakeXBRLDate(begin), e = MakeXBRLDate(eind);
    if (TXContext* bestaand = Zoek(naam)) {
        if (bestaand->identifier != identifier || bestaand->begin != b || bestaand->eind != e)
            throw EXbrlFout("TContextList.MakeNewContext: De naam " + naam +
                            " is al gebruikt voor andere soort context");
        return bestaand;
    }
    auto c = std::make_unique<TXContext>();
    c->naam = naam;
    c->taxData = taxData;
    c->identifier = identifier;
    c->begin = b;
    c->eind = e;
    c->partij = 1;
    c->gebruik = 1;
    for (const auto& ander : lijst_)
        if (ander->identifier == identifier && ander->begin == b && ander->eind == e) {
            c->alias = ander.get();
            break;
        }
    lijst_.push_back(std::move(c));
    return lijst_.back().get();
}

TXContext* TContextList::Zoek(const std::string& id) const {
    for (const auto& c : lijst_)
        if (c->naam == id) return c.get();
    return nullptr;
}

} // namespace vaxito
