#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/HttpForm.h"
#include "engine/Routine.h"

namespace engine {
class Settings;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral::Network {

// On the notice frame. Once per calendar day (checked as the scene loads and
// whenever the application comes back from the background) it fetches the
// notice ("/notice"): a reply "stamp|text|gift code". The text is shown and
// kept; a notice with a new stamp and some text slides the frame in and
// redeems its gift code ("/present"), whose "A" + n reply adds n stones.
class GetNotice : public engine::Component {
public:
    static constexpr const char* PathNotice = "/notice";
    static constexpr const char* PathPresent = "/present";

    engine::TextLabel* txtNotice = nullptr;
    // Set while a newly arrived notice is being presented.
    bool newNoticeFlg = false;
    // The last form built for a gift request.
    engine::HttpForm form;
    // The fields of the last notice reply: always three, missing ones empty.
    std::vector<std::string> word;

    static std::string UrlNotice(const engine::Settings& settings);
    static std::string UrlPresent(const engine::Settings& settings);

    void start() override;
    void onApplicationPause(bool paused) override;

private:
    // Starts the day's notice request unless today's was started already.
    void CheckDaily();
    engine::Routine RequestNotice(std::string url);
    engine::Routine RequestPresent(std::string url, std::string presentCode);
    void exectePresentProcess(std::string_view presentText);
};

}  // namespace Com::Quenby::Ostral::Network
