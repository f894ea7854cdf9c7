#pragma once
// The error classes of the form framework. EVynFouten is their common base.

#include <stdexcept>

namespace vaxito {

class EVynFouten : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sub-form was started on a page that does not apply.
class EOngeldigePagina : public EVynFouten {
public:
    using EVynFouten::EVynFouten;
};

// A sub-form failed to read its part of the document.
class EOpenFout : public EVynFouten {
public:
    using EVynFouten::EVynFouten;
};

} // namespace vaxito
