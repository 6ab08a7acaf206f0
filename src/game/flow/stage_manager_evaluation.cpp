// StageManager: judging the made order against the ordered one, four criteria of 0..3 stars.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/process_extension.h"

namespace game
{

namespace
{
// A size list shorter than the order's counts the missing pieces as the worst size, rather than
// reading past its end.
constexpr int MISSING_PIECE_PENALTY = 300;

int SizePenalty(const std::vector<float>& _order, const std::vector<float>& _made, std::size_t _index)
{
    if (_index >= _made.size())
    {
        return MISSING_PIECE_PENALTY;
    }
    return StageManager::GetSizeScore(ProcessExtension::FloatRoundDown(_order[_index], StageManager::ROUND_DOWN),
                                      ProcessExtension::FloatRoundDown(_made[_index], StageManager::ROUND_DOWN));
}

// The first three penalties; a list of fewer than three counts the absent ones as the worst.
std::array<int, 3> FirstThree(const std::vector<int>& _penalties)
{
    std::array<int, 3> first = {MISSING_PIECE_PENALTY, MISSING_PIECE_PENALTY, MISSING_PIECE_PENALTY};
    for (std::size_t i = 0; i < first.size() && i < _penalties.size(); ++i)
    {
        first[i] = _penalties[i];
    }
    return first;
}
}  // namespace

// Takes the penalty, not the score. Up to 50 keeps 3 stars, up to 150 gives 2, up to 250 gives 1,
// and more gives 0. A penalty above 300 makes the score negative and still ends at 0.
int StageManager::GetStar(int _point)
{
    const int score = EVALUATION_BASE_POINT - _point;
    if (score >= 250)
    {
        return 3;
    }
    if (score >= 150)
    {
        return 2;
    }
    if (score >= 50)
    {
        return 1;
    }
    return 0;
}

// Returns a penalty, so 0 is the best result and 300 the worst. For an order of 1.0, a made size
// of 1.1 costs 0, 0.9 or 1.3 costs 100, 0.5 or 1.6 costs 200, and 0.3 or 1.8 costs 300. There is
// tolerance above the ordered size but none below it.
int StageManager::GetSizeScore(float _order, float _make)
{
    // Products in 32-bit floats, as the boundaries depend on them.
    const float upperPerfect = _order * 1.2f;
    if (_order <= _make && _make <= upperPerfect)
    {
        return 0;
    }
    if (_order * 0.7f <= _make && _make < _order)
    {
        return 100;
    }
    if (upperPerfect < _make && _make < _order * 1.5f)
    {
        return 100;
    }
    if (_order * 0.4f <= _make && _make < _order * 0.7f)
    {
        return 200;
    }
    if (_order * 1.5f <= _make && _make < _order * 1.7f)
    {
        return 200;
    }
    return 300;
}

int StageManager::GetColorResult() const
{
    const ColorParam& order = *m_OrderData->ColorParam;
    const ColorParam& made = *m_MakingData->ColorParam;
    int red = 0;
    int blue = 0;
    int yellow = 0;
    // The order's flag picks the mode, so the upper colours are read only for a two-colour order.
    if (!m_OrderData->IsDifferentColor)
    {
        red = std::abs(order.Red - made.Red) * 100;
        blue = std::abs(order.Blue - made.Blue) * 100;
        yellow = std::abs(order.Yellow - made.Yellow) * 100;
    }
    else
    {
        const ColorParam& orderUpper = *m_OrderData->UpperColorParam;
        const ColorParam& madeUpper = *m_MakingData->UpperColorParam;
        // Two doughs are judged here, so a wrong portion costs half as much: one portion off in
        // one dough costs 50 and still earns 3 stars, against 100 and 2 stars for a single colour.
        red = (std::abs(order.Red - made.Red) + std::abs(orderUpper.Red - madeUpper.Red)) * 50;
        blue = (std::abs(order.Blue - made.Blue) + std::abs(orderUpper.Blue - madeUpper.Blue)) * 50;
        yellow = (std::abs(order.Yellow - made.Yellow) + std::abs(orderUpper.Yellow - madeUpper.Yellow)) * 50;
    }
    // Only the log uses this value; GetStar takes the penalty and subtracts it from the same base
    // itself.
    const int score = EVALUATION_BASE_POINT - yellow - blue - red;
    const int stars = GetStar(yellow + blue + red);
    engine::Log::Debug("Cookies Color R:" + std::to_string(red) + " B:" + std::to_string(blue) +
                       " Y:" + std::to_string(yellow) + " Score:" + std::to_string(score) +
                       " Star:" + std::to_string(stars));
    return stars;
}

int StageManager::GetDoughSizeResult() const
{
    const std::vector<float>& order = *m_OrderData->DoughSizeList;
    const std::vector<float>& made = *m_MakingData->DoughSizeList;
    std::vector<int> penalties;
    penalties.reserve(order.size());
    // The order's length sets how many pieces are judged; made pieces beyond it are ignored.
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        penalties.push_back(SizePenalty(order, made, i));
    }
    // Ascending order lets FirstThree pick the three best pieces: 300, 0, 100, 0, 200, 100 yields
    // 0, 0, 100, a total of 100 and 2 stars.
    std::sort(penalties.begin(), penalties.end());
    const std::array<int, 3> counted = FirstThree(penalties);
    const int total = counted[0] + counted[1] + counted[2];
    const int score = EVALUATION_BASE_POINT - total;
    const int stars = GetStar(total);
    engine::Log::Debug("Cookies Size ev1:" + std::to_string(counted[0]) + " ev2:" + std::to_string(counted[1]) +
                       " ev3:" + std::to_string(counted[2]) + " Score:" + std::to_string(score) +
                       " Star:" + std::to_string(stars));
    return stars;
}

int StageManager::GetCreamAmountResult() const
{
    const std::vector<float>& order = *m_OrderData->FillingSizeList;
    const std::vector<float>& made = *m_MakingData->FillingSizeList;
    std::vector<int> penalties;
    penalties.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        penalties.push_back(SizePenalty(order, made, i));
    }
    // The penalties stay in list order here, so the first three positions count: 0, 100, 100 total
    // 200 and give 1 star.
    const std::array<int, 3> counted = FirstThree(penalties);
    const int total = counted[0] + counted[1] + counted[2];
    const int score = EVALUATION_BASE_POINT - total;
    const int stars = GetStar(total);
    engine::Log::Debug("Cream Amount ev1:" + std::to_string(counted[0]) + " ev2:" + std::to_string(counted[1]) +
                       " ev3:" + std::to_string(counted[2]) + " Score:" + std::to_string(score) +
                       " Star:" + std::to_string(stars));
    return stars;
}

int StageManager::GetCreamTasteResult() const
{
    const std::vector<FillingMaterial>& order = *m_OrderData->FillingMaterialList;
    int correct = 0;
    int wrong = 0;
    for (const FillingMaterial& made : *m_MakingData->FillingMaterialList)
    {
        const bool ordered = std::any_of(order.begin(), order.end(),
                                         [&](const FillingMaterial& _entry) { return _entry.Type == made.Type; });
        (ordered ? correct : wrong) += made.Count;
    }
    int orderedCount = 0;
    for (const FillingMaterial& entry : order)
    {
        orderedCount += entry.Count;
    }
    // A wrong fruit in place of an ordered one costs twice, once as wrong and once as missing.
    // With 2 cherries and 1 lemon ordered, 2 cherries and 1 orange made give correct 2 and wrong
    // 1, so the penalty is (1 + 1) * 100 = 200 and the result 1 star.
    const int penalty = (wrong + std::abs(orderedCount - correct)) * 100;
    const int score = EVALUATION_BASE_POINT - penalty;
    const int stars = GetStar(penalty);
    engine::Log::Debug("Cream Taste Order:" + std::to_string(orderedCount) + " Correct:" + std::to_string(correct) +
                       " Misstake:" + std::to_string(wrong) + " Score:" + std::to_string(score) +
                       " Star:" + std::to_string(stars));
    return stars;
}

// Four criteria of up to 3 stars add up to at most 12, so the top grade needs full stars in all
// four. Sums of 9 to 11 give 2, and 5 to 8 give 1.
int StageManager::GetTotalEvaluation(int _starCount)
{
    if (_starCount >= 12)
    {
        return 3;
    }
    if (_starCount >= 9)
    {
        return 2;
    }
    if (_starCount >= 5)
    {
        return 1;
    }
    return 0;
}

}  // namespace game
