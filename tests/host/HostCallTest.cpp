/*
 * Checks the calls the engine makes to its host, from the contract's list of signatures to the
 * journal of a scripted host. A test takes a signature, builds arguments of the kinds it lists,
 * sends them through Call and compares both the answer and what the host received. A call that
 * breaks its signature, an answer of the wrong kind or a throwing handler must end in an error log
 * and the neutral value of the result's kind. The registry test follows one name as its host is
 * installed, destroyed, replaced by a failure and removed.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/host/HostContract.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/IHostActivity.h"
#include "engine/host/ScriptedHost.h"
#include "tests/support/HeadlessApp.h"

namespace engine::host {
namespace {

using core::LogLevel;
using Kind = HostValue::Kind;

// A value of each kind that is not the neutral one, so a test sees it crossed unchanged.
HostValue Sample(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return true;
        case Kind::Int32:
            return 7;
        case Kind::Int64:
            // Too large for 32 bits, whose signed maximum is 2147483647, so a cut on the way would
            // change the value and fail the comparison.
            return std::int64_t{9000000000};
        case Kind::Text:
            return "x";
        case Kind::Int64List:
            return std::vector<std::int64_t>{0, 80};
        case Kind::None:
            break;
    }
    return {};
}

// Makes one sample for each kind in the signature, in its order, so the list fits the contract in
// both count and kinds.
std::vector<HostValue> SampleArguments(const HostSignature& call) {
    std::vector<HostValue> arguments;
    for (Kind kind : call.arguments) arguments.push_back(Sample(kind));
    return arguments;
}

class HostCall : public ::testing::Test {
protected:
    // Must stay above host: members are initialised in declaration order, and host is bound
    // through app.
    support::HeadlessApp app;
    ScriptedHost& host = app.Host();
};

TEST_F(HostCall, TheContractHoldsEachMethodOnceLetterForLetter) {
    std::set<std::string_view> names;
    // insert gives false in second when the name is already in the set, so a duplicate is reported
    // by name here.
    for (const HostSignature& call : HostContract::Calls())
        EXPECT_TRUE(names.insert(call.method).second) << call.method;
    EXPECT_EQ(names.size(), 25u);
    // Spelling is matched exactly: hideBanerAd is in the contract and hideBannerAd is not, so
    // tidying a name would break its lookup.
    for (std::string_view name : {"hideBanerAd", "buyGood", "startInAppScore", "sendMobileGameIsReady"})
        EXPECT_TRUE(names.count(name)) << name;
    EXPECT_EQ(HostContract::Find("hideBannerAd"), nullptr);
}

TEST_F(HostCall, EveryCallOfTheContractReachesTheHostWithItsArgumentsAndAnswersItsKind) {
    for (const HostSignature& call : HostContract::Calls()) {
        SCOPED_TRACE(call.Describe());
        // The same host serves the whole loop, so the journal is emptied first and must then hold
        // just this call.
        host.ClearJournal();
        const std::vector<HostValue> arguments = SampleArguments(call);
        // A call without a result gets no canned answer; Sample(None) is the empty value it is
        // compared with below.
        if (call.result != Kind::None) host.Answer(std::string(call.method), Sample(call.result));

        const HostValue answer = host.Call(call.method, arguments);

        ASSERT_EQ(host.Journal().size(), 1u);
        EXPECT_EQ(host.Journal()[0].method, call.method);
        EXPECT_EQ(host.Journal()[0].arguments, arguments);
        EXPECT_EQ(answer, Sample(call.result));
    }
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

struct Mismatch {
    // Becomes the end of the test's name through the lambda below, so it must be unique and made
    // of letters, digits or underscores.
    const char* name;
    std::string method;
    std::vector<HostValue> arguments;
    HostValue answer;  // the neutral value of the call's result
};

class HostCallMismatch : public HostCall, public ::testing::WithParamInterface<Mismatch> {};

// The signature is checked before the host is reached: the journal stays empty, one error is
// logged, and the caller still gets a value it can use.
TEST_P(HostCallMismatch, IsLoggedNamingTheMethodAndSendsNothing) {
    const Mismatch& c = GetParam();
    EXPECT_EQ(host.Call(c.method, c.arguments), c.answer);
    EXPECT_TRUE(host.Journal().empty());
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, c.method));
}

// The integer cases turn on the literal's type: a plain 1 or 0 is 32 bits wide and std::int64_t{3}
// is 64, and neither is converted to fit. addNotification has a result, so its neutral answer is
// 0, while the other rows expect the empty value.
INSTANTIATE_TEST_SUITE_P(
    Calls, HostCallMismatch,
    ::testing::Values(
        Mismatch{"UnknownMethod", "hideBannerAd", {}, {}},
        Mismatch{"MissingArgument", "buyGood", {}, {}},
        Mismatch{"ExtraArgument", "showBannerAd", {"now"}, {}},
        Mismatch{"IntWhereLongIsAsked", "addNotification", {1, "t", "c", 0, 0, 0, 0, 0, 0}, std::int32_t{0}},
        Mismatch{"LongWhereIntIsAsked", "removeNotification", {std::int64_t{3}}, {}},
        Mismatch{"TextWhereListIsAsked", "startVibrator", {"0,80", -1}, {}}),
    [](const auto& info) { return info.param.name; });

// Throws only once Call has accepted the method and arguments, so it shows what Call does with an
// exception from Handle.
class ThrowingHost final : public IHostActivity {
protected:
    HostValue Handle(const HostSignature&, const std::vector<HostValue>&) override {
        throw std::runtime_error("host process gone");
    }
};

TEST_F(HostCall, AnAnswerOfAnotherKindOrAFailingHostGivesTheNeutralAnswer) {
    // isLogin answers a Bool, so this text is neither converted nor passed on: the caller gets
    // false.
    host.Answer("isLogin", "yes");
    EXPECT_EQ(host.Call("isLogin"), HostValue(false));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "isLogin"));

    ThrowingHost throwing;
    // The exception must not leave Call; its message goes to the log.
    EXPECT_EQ(throwing.Call("getVersionName"), HostValue(""));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "host process gone"));
}

TEST(HostRegistry, FindsNothingAHostOrAFailure) {
    HostCallbackQueue queue;
    EXPECT_EQ(HostRegistry::Find("test.Activity").binding, HostBinding::None);

    auto host = std::make_unique<ScriptedHost>(queue);
    // The binding is kept by name outside this test, so the steps build on each other and the last
    // one removes the name again.
    HostRegistry::Install("test.Activity", *host);
    const HostRegistry::Lookup found = HostRegistry::Find("test.Activity");
    EXPECT_EQ(found.binding, HostBinding::Present);
    EXPECT_EQ(found.host.Get(), host.get());

    // Nothing calls Remove here: the end of the host must itself end the binding, or Find would
    // give out a pointer to a destroyed object.
    host.reset();
    EXPECT_EQ(HostRegistry::Find("test.Activity").binding, HostBinding::None) << "a destroyed host is no host";

    HostRegistry::InstallFailure("test.Activity", "class not found");
    const HostRegistry::Lookup failing = HostRegistry::Find("test.Activity");
    EXPECT_EQ(failing.binding, HostBinding::Failing);
    EXPECT_EQ(failing.failure, "class not found");

    HostRegistry::Remove("test.Activity");
    EXPECT_EQ(HostRegistry::Find("test.Activity").binding, HostBinding::None);
}

// Reading a value as another kind does not convert it but gives the neutral value of the kind
// asked for: 0 for the 32 bit 7 read as 64 bits, false for the text "true" read as a Bool.
TEST(HostValue, KeepsThirtyTwoAndSixtyFourBitIntegersApart) {
    EXPECT_EQ(HostValue(7).kind(), Kind::Int32);
    EXPECT_EQ(HostValue(std::int64_t{7}).kind(), Kind::Int64);
    EXPECT_NE(HostValue(7), HostValue(std::int64_t{7}));
    EXPECT_EQ(HostValue(7).AsInt64(), 0) << "no silent widening";
    EXPECT_EQ(HostValue("true").AsBool(), false);
    EXPECT_EQ(HostValue(std::vector<std::int64_t>{0, 80}).Describe(), "[0, 80]");
}

}  // namespace
}  // namespace engine::host
