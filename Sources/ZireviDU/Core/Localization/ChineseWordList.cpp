#include "ZireviDU/Core/Localization/ChineseWordList.h"

namespace ZireviDU {

namespace {

// Judged by hand from the translations' one-letter pieces (a letter beside a letter, or beside a
// two-letter piece): verbs, nouns and fixed comparatives a reader takes as one word. Pieces
// that are a particle or a measure word meeting its neighbour ("的项", "个已") are left out.
constexpr std::u16string_view simplified[] = {
    u"一并", u"两个", u"仅限", u"余量", u"全选", u"关卡", u"内核", u"写入", u"加载", u"卡顿", u"卸载", u"变慢",
    u"变旧", u"另存", u"可选", u"哈希", u"基线", u"字节", u"实时", u"密钥", u"尚无", u"托盘", u"手动", u"文档",
    u"无需", u"暂缓", u"构建", u"标注", u"概览", u"每个", u"某个", u"此处", u"汇总", u"沙盒", u"沙箱", u"浅色",
    u"清点", u"清空", u"热区", u"热图", u"真机", u"离线", u"移回", u"移至", u"稍后", u"耗时", u"脱敏", u"解压",
    u"解锁", u"读取", u"读数", u"调试", u"起见", u"跳过", u"较多", u"较慢", u"较旧", u"较早", u"较重", u"较高",
    u"过大", u"过长", u"适配", u"迷您", u"选中", u"连按", u"配额", u"重置", u"链接", u"顶部", u"预览", u"首选",
    u"所选", u"已选", u"已满",
    u"废纸篓", u"哈希值", u"字节数", u"密钥环", u"文件夹", u"回收站", u"下载项", u"依赖项", u"候选项", u"分发版",
    u"开发者", u"安装器", u"文件名", u"根目录", u"浏览器", u"管理器", u"筛选器", u"菜单栏", u"软件包", u"选择器",
    u"选项卡", u"重复组", u"仪表板", u"自定义", u"安全性", u"主文件夹", u"符号链接",
};

constexpr std::u16string_view traditional[] = {
    u"僅限", u"全選", u"收合", u"分組", u"分開", u"分頁", u"套件", u"字級", u"實機", u"建置", u"概覽", u"沙盒",
    u"沙箱", u"清空", u"熱區", u"監控", u"移回", u"移至", u"繞過", u"解鎖", u"計入", u"變慢", u"變舊", u"較久",
    u"較慢", u"較舊", u"載入", u"迷您", u"進階", u"過長", u"遭拒", u"金鑰", u"預覽", u"哈希", u"另存", u"起見",
    u"已選", u"所選",
    u"金鑰圈", u"哈希值", u"位元組", u"候選項", u"儀表板", u"家目錄", u"根目錄", u"指令碼", u"描述檔", u"標籤頁",
    u"管理器", u"篩選器", u"選擇器", u"選單列", u"記錄檔", u"設定檔", u"資料夾", u"開發者", u"安全性", u"去識別化",
};

}  // namespace

std::span<const std::u16string_view> chineseWordsKeptWhole(AppLanguage language)
{
    switch (language) {
    case AppLanguage::simplifiedChinese: return simplified;
    case AppLanguage::traditionalChinese: return traditional;
    default: return {};
    }
}

}  // namespace ZireviDU
