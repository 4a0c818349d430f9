// case_name.h -- readable names for table-driven test cases
#pragma once
#include <ctype.h>

#include <string>

// Letters and digits kept, everything else one underscore.
inline std::string case_name(const std::string &what)
{
    std::string name;
    for (char c : what) {
        if (isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "case" : name;
}

// For INSTANTIATE_TEST_SUITE_P: names each case after its `what`.
struct named_by_what {
    template <class P> std::string operator()(const testing::TestParamInfo<P> &p) const
    {
        return case_name(p.param.what) + "_" + std::to_string(p.index);
    }
};
