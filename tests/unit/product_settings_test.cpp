// The values the installation hands to the profile functions. Wine's profile functions drop blanks at the
// ends of a value, so only here can the blanks of the first prize line be seen.
#include "install/configure_product.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductSettings, BuildsTheStatedValuesAroundAFolderAsTyped) {
    const std::vector<SettingWrite> expected = {
        {"D:\\\\kelvra\\config.ini", "编辑框EX", "logo图标", "D:\\\\kelvra\\images\\logo.png"},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "一等奖",
         " 一等奖||0||1||1||恭喜获得/nSUV一辆||D:\\\\kelvra\\images\\SUV.png "},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "二等奖",
         "二等奖||0||3||2||恭喜获得/n苹果电脑一台||D:\\\\kelvra\\images\\苹果.png"},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "三等奖",
         "三等奖||0||5||0||恭喜获得/n苹果手机一台||D:\\\\kelvra\\images\\手机.png"},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "四等奖",
         "四等奖||0||5||/||恭喜获得/n蓝牙耳机一副||D:\\\\kelvra\\images\\erji.png"},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "五等奖",
         "五等奖||0||5||/||恭喜获得/n精美水杯一个||D:\\\\kelvra\\images\\水杯.png"},
    };
    const std::vector<SettingWrite> built = ProductSettings("D:\\");
    ASSERT_EQ(built.size(), expected.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i].file, expected[i].file) << i;
        EXPECT_EQ(built[i].section, expected[i].section) << i;
        EXPECT_EQ(built[i].key, expected[i].key) << i;
        EXPECT_EQ(built[i].value, expected[i].value) << i;
    }
}

}  // namespace
