#pragma once
// The error an input control raises when it is handed a value of a type it does not support (a
// calculated label given a text for a number type, a combo box given a date).

#include <stdexcept>

namespace vaxito {

class EvalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vaxito
