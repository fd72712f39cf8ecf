#pragma once
// SDKMessage: one message of the Play Games room service, a JSON object from the Java side.
// `values` holds every member as text (a text as it stands, anything else as its compact JSON);
// `status` is the member "status" read as an integer (a number, or a text holding one; 0 when it is
// missing or neither); `data` is the text of "data". Text that is empty or no JSON object gives an
// empty message (status 0), logged when it was not empty.
#include <map>
#include <string>

class SDKMessage {
public:
    int status = 0;
    std::string data;
    std::map<std::string, std::string> values;

    static SDKMessage Parse(const std::string& message);
    // The text of key, else defaultVal.
    std::string tryGet(const std::string& key, const std::string& defaultVal) const;
};
