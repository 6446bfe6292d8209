// The built-in resource set: the texts of the Simplified Chinese interface, compiled into the
// program. The menus, toolbars and accelerators are the shared structure; a command added
// there needs its string here and in the English module, and its menu text under its key.

#include "resources/Resources.h"

#include <iterator>

namespace korva::rc {

// The dialog control texts live in a file of their own.
extern const DialogTextEntry chineseDialogTexts[];
extern const std::size_t chineseDialogTextCount;

namespace {

constexpr StringEntry strings[] = {
    // Main window title and the document type (extension .qui, shell type My.Document).
    {128, "KORVA电脑绗缝打版系统"},
    {57344, "KORVA电脑绗缝打版系统"},
    {129, "\nMy\nMy\n.qui\n.qui\nMy.Document\nMy Document"},
    {242, "\nMy\nMy\n.qui\n.qui\nMy.Document\nMy Document"},
    {250, "\nMy\nMy\n.qui\n.qui\nMy.Document\nMy Document"},

    // Idle prompt and keyboard indicators of the status bar.
    {57345, "就绪"},
    {59136, "扩展名"},
    {59137, "大写"},
    {59138, "数字"},
    {59139, "滚动"},
    {59140, "改写"},
    {59141, "记录"},

    // Publish bar: tips of the combo boxes.
    {1117, "选择机器的不同型号"},
    {1119, "选择网格的制式"},
    {1120, "选择出版的格式"},
    {1121, "选择出版的精度"},
    {1122, "选择网格的精度"},

    // Bar titles and status-bar panes.
    {2001, "标准工具栏"},
    {2002, "键盘输入"},
    {2003, "请输入X,Y坐标"},
    {2004, "x=10,y=10"},
    {2005, "角度"},
    {2006, "0°"},
    {2007, "绘图工具栏"},
    {2008, "修改工具栏"},
    {2009, "视图工具栏"},
    {2010, "出版工具栏"},

    // Prompts of the drawing tools.
    {2011, "第一点"},
    {2012, "第二点"},
    {2013, "第三点"},
    {2014, "移动目标点"},
    {2015, "非Tavo花样格式,请选择Tavo花样"},

    // Items of the publish-bar combo boxes.
    {2016, "单头机"},
    {2017, "多针机"},
    {2047, "翻头单针机"},
    {2018, "QUI"},
    {2019, "0.1"},
    {2022, "0.04"},
    {2020, "英制"},
    {2021, "公制"},

    // Labels under the drawing and modify toolbar buttons.
    {2023, "点选"},
    {2024, "直线"},
    {2025, "跨步"},
    {2026, "翻头跨步"},
    {2027, "圆弧"},
    {2028, "拱形"},
    {2029, "波浪直线"},
    {2030, "拱形直线"},
    {2031, "波浪弧线"},
    {2032, "拱形弧线"},
    {2033, "移动"},
    {2034, "旋转"},
    {2035, "水平镜像"},
    {2036, "垂直镜像"},
    {2037, "终点镜像"},
    {2038, "归零"},
    {2039, "排针选择"},
    {2040, "绗缝预览"},
    {2041, "网格"},
    {2042, "锁定到网格"},
    {2043, "修改"},
    {2048, "挨针"},
    {2049, "他他米"},
    {2050, "挨他他米"},
    {2051, "绗绣设置"},

    // Asked before a modified pattern is discarded.
    {2052, " 文件已修改,是否保存文件?"},

    // Questions of the colour settings dialog.
    {2044, "确认恢复默认值?"},
    {2045, "确认恢复系统默认值?"},
    {2046, "确认设置为默认值?"},

    // The program's own messages, prompts and labels (MessageStrings.h).
    {2100, "路径终点已移到起点所在列: %1 -> %2"},
    {2101, "已从路径终点添加直线到起点所在列: %1 -> %2"},
    {2102, "导入时未包含: %1"},
    {2103, "拖动图元到指定位置"},
    {2104, "保存文件失败。\n%1"},
    {2105, "所有文件 (*.*)"},
    {2106, "无法打开此文件。"},
    {2107, "文件已损坏,无法打开。"},
    {2108, "不支持此文件类型: %1\n花样文件为 .qui, .pmd, .dxf, .svg, .dst 或 .koo, 扩展名须全部小写或全部大写。"},
    {2109, "不能保存为此文件类型: %1\n请将花样保存为 .qui, .pmd, .dxf, .svg 或 .nc, 扩展名须全部小写或全部大写。"},
    {2110, "(无扩展名)"},
    {2111, "打开dxf文件失败！"},
    {2112, "打开koo文件失败！"},
    {2113, "挨针针距大于9mm"},
    {2114, "请输入介于 %1 和 %2 之间的整数。"},
    {2115, "请输入介于 %1 和 %2 之间的数。"},
    {2116, "是(&Y)"},
    {2117, "否(&N)"},
    {2118, "取消"},
    {2119, "确定"},
    {2120, "正在打开 %1 ..."},
    {2121, "此图中没有可导入的内容。\n%1"},

    {32787, "加载图像"},

    // Commands: status-bar prompt, line break, tool tip.
    // File
    {57600, "建立新的花样\n新建"},
    {57601, "打开已有的花样文件\n打开"},
    {57602, "关闭当前花样\n关闭"},
    {57603, "保存当前花样\n保存"},
    {57604, "以新的名称或格式保存当前花样\n另存为"},
    {57607, "打印当前花样\n打印"},
    {57609, "按整页显示打印效果\n打印预览"},
    {57606, "选择打印机及打印选项\n打印设置"},
    {32995, "改变打印页面设置选项\n页面设置"},
    {32788, "加载BMP图像\n扫描输入"},
    {32789, "加载JPG图像\n打开JPG图像"},
    {57616, "打开此花样文件"},
    {57617, "打开此花样文件"},
    {57618, "打开此花样文件"},
    {57619, "打开此花样文件"},
    {57665, "退出程序，并提示保存花样\n退出"},
    // Edit
    {57643, "撤消上一步操作\n撤消"},
    {57644, "重做上一次撤消的操作\n重做"},
    {32873, "彻底删除图元\n删除"},
    {57634, "复制所选图元\n复制"},
    {57635, "剪切所选图元\n剪切"},
    {57637, "从路径终点起粘贴图元\n粘贴"},
    {57642, "选择全部图元\n全选"},
    // View
    {32970, "英文"},
    {32971, "简体中文"},
    {32994, "西班牙文"},
    {59392, "显示或隐藏常用工具栏\n显隐常用工具栏"},
    {32786, "显示或隐藏绘图工具栏\n显隐绘图工具栏"},
    {32889, "显示或隐藏视图工具栏\n显隐视图工具栏"},
    {148, "显示或隐藏修改工具栏\n显隐修改工具栏"},
    {59393, "显示或隐藏状态栏\n显隐状态栏"},
    {32946, "显示\\隐藏标尺\n显隐标尺"},
    {32774, "绗缝预览\n绗缝预览"},
    {32864, "放大视图\n放大"},
    {32865, "缩小视图\n缩小"},
    {32867, "拖动视图\n拖动"},
    {32866, "按输入的比例缩放视图\n自由缩放"},
    {32863, "放大矩形框内的区域\n矩形框放大"},
    {32952, "显示全部花样\n显示全部"},
    {32933, "原始尺寸\n原始尺寸"},
    {32936, "全屏显示，按Esc键返回\n全屏显示"},
    {32939, "模拟绗缝\n模拟绗缝"},
    {32998, "将图像向左移动一格\n图像左移"},
    {32999, "将图像向右移动一格\n图像右移"},
    {33000, "将图像向上移动一格\n图像上移"},
    {33001, "将图像向下移动一格\n图像下移"},
    {33002, "将图像移动到起点位置\n图像归位"},
    // Draw
    {32842, "选择图元\n点选"},
    {32771, "画直线\n直线"},
    {32784, "画波浪直线\n波浪直线"},
    {32785, "画拱型直线\n拱型直线"},
    {32782, "画三点圆弧\n圆弧"},
    {32808, "画波浪弧线\n波浪弧线"},
    {32809, "画拱型弧线\n拱型弧线"},
    {32810, "画拱型\n拱型"},
    {32783, "画跨步\n跨步"},
    {32934, "画翻头跨步\n翻头跨步"},
    {32941, "挨针\n挨针"},
    {32944, "他他米\n他他米"},
    {32949, "挨他他米\n挨他他米"},
    {32945, "绗绣设置\n绗绣设置"},
    // Options
    {32772, "绘制网格\n网格"},
    {32773, "排针选择\n排针选择"},
    {32996, "系统颜色\n设置系统颜色"},
    {32820, "锁定到网格线交点上\n锁定到网格"},
    {32892, "波浪、拱形的参数设置\n弧线设置"},
    {32953, "修正收绗点\n修正收绗点"},
    // Modify. 32967 and 33015 are shown whole in the status bar: "/n" is not a line break.
    {32775, "平移图元\n平移"},
    {1, "旋转图元\n旋转"},
    {32835, "水平镜像\n水平镜像"},
    {32790, "垂直镜像\n垂直镜像"},
    {32791, "最后点镜像\n最后点镜像"},
    {32951, "任意直线镜像\n任意直线镜像"},
    {32927, "归零\n归零"},
    {32924, "放大花样\n放大花样"},
    {32923, "缩小花样\n缩小花样"},
    {32925, "花样缩放\n花样缩放"},
    {32967, "替换图元/n替换"},
    {33015, "将所选图元中的所有跨步替换为直线/n全部所选跨步替换为直线"},
    {32881, "修改所选图元的顶点\n修改"},
    // Window and Help
    {57648, "为当前花样另开一个窗口\n新建窗口"},
    {57650, "层叠排列窗口\n层叠窗口"},
    {57651, "平铺排列窗口\n平铺窗口"},
    {57649, "在窗口底部排列图标\n排列图标"},
    {57680, "切换到下一个窗格\n下一窗格"},
    {57681, "切换回上一个窗格\n上一窗格"},
    {57664, "显示程序信息，版本号和版权\n关于"},
};

constexpr MenuTextEntry menuTexts[] = {
    // Menu bar titles and sub-menus
    {MenuText::FileMenu, "文件(&F)"},
    {MenuText::EditMenu, "编辑(&E)"},
    {MenuText::ViewMenu, "查看(&V)"},
    {MenuText::LanguageMenu, "语言"},
    {MenuText::ToolbarMenu, "工具栏"},
    {MenuText::ZoomViewMenu, "缩放视图"},
    {MenuText::DrawMenu, "绘图(&L)"},
    {MenuText::OptionsMenu, "设置(&S)"},
    {MenuText::ModifyMenu, "修改(&M)"},
    {MenuText::WindowMenu, "窗口(&W)"},
    {MenuText::HelpMenu, "帮助(&H)"},
    // File
    {MenuText::FileNew, "新建(&N)\tCtrl+N"},
    {MenuText::FileOpen, "打开(&O)...\tCtrl+O"},
    {MenuText::FileClose, "关闭(&C)"},
    {MenuText::FileSave, "保存(&S)\tCtrl+S"},
    {MenuText::FileSaveAs, "另存为(&A)..."},
    {MenuText::FilePrint, "打印(&P)...\tCtrl+P"},
    {MenuText::FilePrintPreview, "打印预览(&V)"},
    {MenuText::FilePrintSetup, "打印设置(&R)..."},
    {MenuText::FilePageSetup, "页面设置"},
    {MenuText::ImportBitmap, "扫描输入"},
    {MenuText::OpenJpgImage, "打开JPG图像"},
    {MenuText::RecentFiles, "最近文件"},
    {MenuText::AppExit, "退出(&X)"},
    // Edit
    {MenuText::EditUndo, "撤消(&U)\tCtrl+Z"},
    {MenuText::EditRedo, "重做(&R)\tCtrl+Y"},
    {MenuText::EditDelete, "删除(&D)\tDel"},
    {MenuText::EditCopy, "复制(&C)\tCtrl+C"},
    {MenuText::EditPaste, "粘贴(&P)\tCtrl+V"},
    {MenuText::EditSelectAll, "全选(&A)\tCtrl+A"},
    // View
    {MenuText::LanguageEnglish, "English"},
    {MenuText::LanguageChinese, "简体中文"},
    {MenuText::LanguageSpanish, "Spanish"},
    {MenuText::ViewStandardBar, "常用(&T)"},
    {MenuText::ViewDrawingBar, "绘图(&D)"},
    {MenuText::ViewZoomingBar, "视图(&K)"},
    {MenuText::ViewModifyBar, "修改(&M)"},
    {MenuText::ViewStatusBar, "状态栏(&S)"},
    {MenuText::ViewRuler, "标尺"},
    {MenuText::QuiltingPreview, "绗缝预览"},
    {MenuText::ZoomIn, "放大\t+"},
    {MenuText::ZoomOut, "缩小\t-"},
    {MenuText::ViewDrag, "拖动"},
    {MenuText::FreeZoom, "自由缩放"},
    {MenuText::RectangleZoom, "矩形框放大"},
    {MenuText::ShowAll, "显示全部"},
    {MenuText::ViewFullScreen, "全屏显示"},
    {MenuText::Simulate, "模拟绗缝"},
    // Draw
    {MenuText::Line, "直线\tCtrl+1"},
    {MenuText::SLine, "波浪直线"},
    {MenuText::WLine, "拱型直线"},
    {MenuText::Arc, "圆弧\tCtrl+3"},
    {MenuText::SCurve, "波浪弧线"},
    {MenuText::WCurve, "拱型弧线"},
    {MenuText::Arch, "拱型\tCtrl+Alt+B"},
    {MenuText::Step, "跨步\tCtrl+2"},
    {MenuText::CStep, "翻头跨步"},
    {MenuText::CloseStitch, "挨针"},
    {MenuText::Tatami, "他他米"},
    {MenuText::CloseTatami, "挨他他米"},
    {MenuText::FillParameters, "绗绣设置"},
    // Options
    {MenuText::ShowGrid, "网格"},
    {MenuText::NeedleRows, "排针选择"},
    {MenuText::SystemColors, "系统颜色"},
    {MenuText::SnapToGrid, "锁定到网格"},
    {MenuText::CurveParameters, "弧线设置"},
    {MenuText::RevisePoint, "结束对正"},
    // Modify
    {MenuText::Move, "平移 "},
    {MenuText::Rotate, "旋转"},
    {MenuText::MirrorHorizontal, "水平镜像"},
    {MenuText::MirrorVertical, "垂直镜像"},
    {MenuText::MirrorCentre, "最后点镜像"},
    {MenuText::MirrorLine, "任意直线镜像"},
    {MenuText::PatternZoomIn, "放大"},
    {MenuText::PatternZoomOut, "缩小"},
    {MenuText::PatternZoom, "花样缩放"},
    {MenuText::ReplaceLineType, "替换"},
    {MenuText::ReplaceStepsWithLines, "所有跨步替换为直线"},
    // Window and Help
    {MenuText::WindowNew, "新建窗口(&N)"},
    {MenuText::WindowCascade, "层叠(&C)"},
    {MenuText::WindowTile, "平铺(&T)"},
    {MenuText::WindowArrange, "排列图标(&A)"},
    {MenuText::AppAbout, "关于 KORVA电脑绗缝打版系统(&A)..."},
    // The menu while no pattern is open
    {MenuText::NoDocumentToolbars, "工具栏(&T)"},
    // Context menus
    {MenuText::ContextCopy, "复制"},
    {MenuText::ContextDelete, "删除"},
    {MenuText::ContextPaste, "粘贴"},
    {MenuText::ContextModify, "修改"},
    {MenuText::ContextDrawMenu, "绘图"},
    {MenuText::ContextLine, "直线"},
    {MenuText::ContextArc, "圆弧"},
    {MenuText::ContextStep, "跨步"},
};

} // namespace

const ResourceSet& builtinResources() {
    // Built on first use: the dialog texts' count lives in another file.
    static const ResourceSet set{LayoutVersion,       0,
                                 "简体中文",
                                 Arrangement::Builtin,
                                 strings,
                                 std::size(strings),
                                 menuTexts,
                                 std::size(menuTexts),
                                 chineseDialogTexts,
                                 chineseDialogTextCount};
    return set;
}

} // namespace korva::rc
