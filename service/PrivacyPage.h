#pragma once

namespace service {

// The page the game opens from its privacy button, served at "/privacy_policy.html".
inline constexpr const char* PrivacyPage = R"(<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Ostral: privacy policy</title></head>
<body>
<h1>Privacy policy</h1>
<p>Ostral has no accounts. The game service keeps only what it needs to run:</p>
<ul>
<li>the terminal id the game made up on this device, with the times it was first and last seen,
and whether the device is suspended;</li>
<li>the gift codes this terminal redeemed;</li>
<li>the results of battles (character, stage, score, play time, outcome, the device's local time);</li>
<li>for one hour, the network address and terminal id of gift codes that did not exist, to stop
guessing.</li>
</ul>
<p>Nothing is shared with anyone. Deleting the game's data on the device makes a new terminal id;
the old one is no longer linked to the device.</p>
<p>日本語: 本サービスが保存するのは、端末ID、ギフトコードの利用記録、対戦結果、および存在しないコードを
送信した端末IDと通信元アドレス（1時間のみ）です。第三者への提供は行いません。</p>
</body>
</html>
)";

}  // namespace service
