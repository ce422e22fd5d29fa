#include "screens/Navigation.h"

namespace {

class Nowhere final : public Navigation {
public:
    engine::Scene* mainMenu() override { return nullptr; }
    engine::Node* mainMenuLayer() override { return nullptr; }
    engine::Scene* themeSelect() override { return nullptr; }
    engine::Scene* levelSelect() override { return nullptr; }
    engine::Scene* board() override { return nullptr; }
    engine::Node* moreGames(const std::vector<orvgames::PromotedGame>&) override { return nullptr; }
};

Navigation* installed = nullptr;

}  // namespace

Navigation& Navigation::to()
{
    static Nowhere nowhere;
    return installed ? *installed : nowhere;
}

void Navigation::set(Navigation* navigation)
{
    installed = navigation;
}
