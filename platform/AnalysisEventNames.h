/*
 * Holds the fixed texts used as analytics event names, grouped by where they are sent from.
 * Callers pass a complete name as it stands, or append a number or text to a prefix, and the
 * result travels through AnalysisController to the host. The text is the event's identity:
 * renaming a constant changes nothing outside the code, but altering one letter of its text
 * produces a different event.
 */
#pragma once

#include <string_view>

// Every analytics event the game sends, by name, exactly as the analytics side expects them. A
// name ending in "Prefix" is followed directly by a number or a text ("level_" + 30).
class AnalysisEventNames {
public:
    // Play scene.
    static constexpr std::string_view ClickSuccessHome = "click_success_home";
    static constexpr std::string_view ClickSuccessContinue = "click_success_continue";
    static constexpr std::string_view Click3CoinsVideo = "click_3coins_video";
    // The underscore is already part of the prefix, so callers append the number alone. A
    // string_view does not join to a std::string with a plain +, so copy the prefix into a
    // std::string first, as CrossAndroid does for its purchase events.
    static constexpr std::string_view LevelPrefix = "level_";
    // Stands alone, with no number after it. The capitals are part of the text and must be kept,
    // since a comparison by exact text tells "ALL_level" from "all_level".
    static constexpr std::string_view AllLevel = "ALL_level";
    // Begins with the same "fail_" as FailPrefix, which takes a store's failure reason. A reason
    // starting with "level_" would give a name of this family, so the two are told apart only by
    // what follows "fail_".
    static constexpr std::string_view FailLevelPrefix = "fail_level_";
    static constexpr std::string_view DailyFail = "daily_fail";
    static constexpr std::string_view DailySuccess = "daily_success";
    static constexpr std::string_view ClickFailGiveup = "click_fail_giveup";
    static constexpr std::string_view ClickFailPlayon = "click_fail_playon";
    static constexpr std::string_view ClickFailHoldon = "click_fail_holdon";
    static constexpr std::string_view ClickSureHome = "click_sure_home";
    static constexpr std::string_view ClickSureRestart = "click_sure_restart";
    // The four props names have matching purchase names below, with the same endings: undo, place,
    // reset and hint. A new prop that follows the pattern needs a text in both groups.
    static constexpr std::string_view ClickPropsUndo = "click_props_undo";
    static constexpr std::string_view ClickPropsPlace = "click_props_place";
    static constexpr std::string_view ClickPropsReset = "click_props_reset";
    static constexpr std::string_view ClickPropsHint = "click_props_hint";
    static constexpr std::string_view QimNopropsInpur = "qim_noprops_inpur";
    static constexpr std::string_view QimPurchaseUndo = "qim_purchase_undo";
    static constexpr std::string_view QimPurchasePlace = "qim_purchase_place";
    static constexpr std::string_view QimPurchaseReset = "qim_purchase_reset";
    static constexpr std::string_view QimPurchaseHint = "qim_purchase_hint";
    // Differs from ClickGoldcube and ClickGoldcubeLevel further down. The three constants have the
    // same type, so passing the wrong one compiles and shows up only in the reported events.
    static constexpr std::string_view ClickComGoldcube = "click_com_goldcube";
    static constexpr std::string_view ClickGameReturn = "click_game_return";

    // Home screens and shared services.
    static constexpr std::string_view ClickHeart = "click_heart";
    static constexpr std::string_view ClickCoins = "click_coins";
    static constexpr std::string_view ClickFlower = "click_flower";
    static constexpr std::string_view ClickLevel = "click_level";
    static constexpr std::string_view ClickHomeNoads = "click_home_noads";
    static constexpr std::string_view ClickGoldcube = "click_goldcube";
    static constexpr std::string_view ClickFurReturn = "click_fur_return";
    static constexpr std::string_view ClickPhotos = "click_photos";
    static constexpr std::string_view ClickZenplace = "click_zenplace";
    // Also the text that ClickPrefix gives when "daily" is appended. Names built from ClickPrefix
    // share one space with the fixed "click_" names, so a row or group name that equals one of
    // their endings is counted under the same event.
    static constexpr std::string_view ClickDaily = "click_daily";
    static constexpr std::string_view ClickCollection = "click_collection";
    static constexpr std::string_view ClickCollReturn = "click_coll_return";
    static constexpr std::string_view ClickDailyReturn = "click_daily_return";
    static constexpr std::string_view ClickPhotoClose = "click_photo_close";
    static constexpr std::string_view ClickPlayVideo = "click_play_video";
    static constexpr std::string_view ClickSwitchLeft = "click_switch_left";
    static constexpr std::string_view ClickSwitchRight = "click_switch_right";
    static constexpr std::string_view ClickPlay = "click_play";
    static constexpr std::string_view ClickOpenPlay = "click_open_play";
    static constexpr std::string_view ClickCollDaily = "click_coll_daily";
    static constexpr std::string_view ClickJourney = "click_journey";
    static constexpr std::string_view ClickCollHome = "click_coll_home";
    // + a journey row's name, or + a decoration group's name.
    static constexpr std::string_view ClickPrefix = "click_";
    static constexpr std::string_view ClickGoldcubeLevel = "click_goldcube_level";
    static constexpr std::string_view QimGoldcubeAwards = "qim_goldcube_awards";
    static constexpr std::string_view ClickGetheart = "click_getheart";
    static constexpr std::string_view QimGetheartInpur = "qim_getheart_inpur";
    static constexpr std::string_view ClickEnergyClose = "click_energy_close";
    static constexpr std::string_view ClickPiggyClose = "click_piggy_close";
    static constexpr std::string_view ClickPiggyPurchase = "click_piggy_purchase";
    // Has the shape of a ClickInpurPrefix event, so a product id of "close" would produce this
    // same text.
    static constexpr std::string_view ClickInpurClose = "click_inpur_close";
    static constexpr std::string_view ClickSettings = "click_settings";
    // The next six form open and close pairs for music, voice and vibration. The name itself tells
    // the two directions apart, so no parameter is needed for that.
    static constexpr std::string_view OpenMusic = "open_music";
    static constexpr std::string_view CloseMusic = "close_music";
    static constexpr std::string_view OpenVoice = "open_voice";
    static constexpr std::string_view CloseVoice = "close_voice";
    static constexpr std::string_view OpenVibration = "open_vibration";
    static constexpr std::string_view CloseVibration = "close_vibration";
    static constexpr std::string_view ClickPrivady = "click_privady";
    static constexpr std::string_view ClickTerm = "click_term";
    static constexpr std::string_view ClickFurLevel = "click_fur_level";
    static constexpr std::string_view ClickCloor = "click_cloor";
    static constexpr std::string_view ClickCheck = "click_check";
    static constexpr std::string_view QimFurLwindow = "qim_fur_lwindow";
    static constexpr std::string_view ClickDots = "click_dots";
    static constexpr std::string_view ClickColorFur = "click_color_fur";
    static constexpr std::string_view ClickCross = "click_cross";
    // + a decoration group's id; + its sort id.
    static constexpr std::string_view FinishPrefix = "finish_";
    // Extends "finish_", so an id appended to FinishPrefix must not begin with "fur_" if the two
    // families are to stay distinct.
    static constexpr std::string_view FinishFurPrefix = "finish_fur_";

    // Purchases, adverts and the report counters.
    static constexpr std::string_view AdInter = "ad_inter";
    static constexpr std::string_view AdVideo = "ad_video";
    // + a product id.
    static constexpr std::string_view ClickInpurPrefix = "click_inpur_";
    static constexpr std::string_view SuccessInpurPrefix = "success_inpur_";
    // + the store's failure reason.
    static constexpr std::string_view FailPrefix = "fail_";
    // A fixed text with no product id in it, unlike the prefixes above, so the name alone cannot
    // tell which product was meant.
    static constexpr std::string_view QimInpurClick = "qim_inpur_click";
    static constexpr std::string_view QimInpurSuccess = "qim_inpur_success";
    static constexpr std::string_view QimOpenInpur = "qim_open_inpur";
    static constexpr std::string_view QimPhotoFur = "qim_photo_fur";
    static constexpr std::string_view QimPhotoFurcolor = "qim_photo_furcolor";
    static constexpr std::string_view QimOpeninpurCancel = "qim_openinpur_cancel";
};
