#pragma once

namespace Com::Quenby::Ostral::Interface {

// Answers the OK button of the confirm dialog opened with this object's name.
class IConfirm {
public:
    virtual ~IConfirm() = default;
    virtual void DoConfirmOk() = 0;
};

}  // namespace Com::Quenby::Ostral::Interface
