// The progress record as the game reads it from the store, on arbitrary stored text. Whatever the
// text, the loaded record is one the game can play on; a text it cannot use as stored is logged,
// kept under its ".corrupt" key and replaced by the repaired record, which then loads cleanly to the
// same record; a text it can use loads the same again and is left as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "game/progress/acquired_data.h"
#include "game/progress/acquired_data_manager.h"
#include "record_harness.h"

namespace
{
using game::AcquiredDataManager;

const std::string KEY = game::SaveDataManager::KEY_ACQUIRED_DATA;
const std::string CORRUPT_KEY = KEY + game::SaveDataManager::CORRUPT_KEY_SUFFIX;

void CheckPlayable(const game::AcquiredData& _data)
{
    fuzz::Check(_data.PlayCount >= 0, "play count not negative");
    fuzz::Check(_data.SalesAmount >= 0 && _data.SalesAmount <= AcquiredDataManager::SALE_AMOUNT_MAX,
                "sales within the shop's cap");
    for (const game::RepaymentEventData* event : {&_data.Repayment100, &_data.Repayment1000})
    {
        fuzz::Check(event->EventStep >= AcquiredDataManager::REPAYMENT_STEP_STAERT &&
                        event->EventStep <= AcquiredDataManager::REPAYMENT_STEP_END,
                    "an event step is 0..3");
        fuzz::Check(event->EndPlayCount >= 0, "an event's end play count not negative");
    }
    fuzz::Check(_data.Repayment1000.EventStep == AcquiredDataManager::REPAYMENT_STEP_STAERT ||
                    _data.Repayment100.EventStep == AcquiredDataManager::REPAYMENT_STEP_END,
                "the debt of 1000 opens only after the debt of 100 has ended");
    fuzz::Check(_data.RepaymentEventStep < 1, "the earlier single-event form is converted");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static fuzz::RecordHarness harness;
    static AcquiredDataManager& manager =
        harness.world.ActiveScene().CreateObject("AcquiredDataManager").AddComponent<AcquiredDataManager>();
    const std::string_view text = fuzz::Text(_data, _size);
    if (text.empty())
    {
        return 0;
    }
    harness.Store(KEY.c_str(), text);
    manager.Load();
    const game::AcquiredData loaded = manager.GetAcquiredData();
    CheckPlayable(loaded);
    const std::string written = loaded.ToJson();

    std::vector<std::string> problems;
    game::AcquiredData::FromJson(text, problems);
    const bool logged = harness.errors->Count > 0;
    fuzz::Check(problems.empty() || logged, "a record with problems is logged");
    fuzz::Check(logged == harness.Has(CORRUPT_KEY), "a logged record and only that is kept as corrupt");
    if (logged)
    {
        fuzz::Check(harness.Stored(CORRUPT_KEY) == text, "the copy is the stored text as it was");
        fuzz::Check(harness.Stored(KEY) == written, "the repaired record replaces the stored one");
    }

    // Loading what the store now holds changes nothing and finds nothing to repair.
    const std::string stored = harness.Stored(KEY);
    harness.errors->Count = 0;
    manager.Load();
    fuzz::Check(harness.errors->Count == 0, "the stored record loads without an error");
    fuzz::Check(manager.GetAcquiredData().ToJson() == written, "a second load gives the same record");
    fuzz::Check(harness.Stored(KEY) == stored, "a second load writes nothing new");

    // The record as the game writes it reads back to itself.
    std::vector<std::string> again;
    fuzz::Check(game::AcquiredData::FromJson(written, again).ToJson() == written && again.empty(),
                "a written record reads back to itself");
    return 0;
}
