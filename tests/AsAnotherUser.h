#pragma once
// For a while this process is a user other than the superuser, who reads any file whatever its
// mode; a process that is no superuser stays itself.
#include <unistd.h>

class AsAnotherUser {
public:
    AsAnotherUser()
    {
        if (::geteuid() != 0)
            return;
        switched_ = ::setegid(65534) == 0;
        switched_ = switched_ && ::seteuid(65534) == 0;
        if (!switched_)
            (void)::setegid(0);
    }
    ~AsAnotherUser()
    {
        if (switched_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    AsAnotherUser(const AsAnotherUser &) = delete;
    AsAnotherUser &operator=(const AsAnotherUser &) = delete;
    // Files that are not this user's and not readable for everybody are unreadable now.
    bool canBeRefused() const { return switched_ || ::geteuid() != 0; }

private:
    bool switched_ = false;
};
