// Texts of the dialog controls in the built-in (Simplified Chinese) resource set. The English
// module carries the same (dialog, control) pairs; spacing inside a text is part of the text
// (the radio buttons of the pattern parameters are spaced out to line up in the dialog).

#include "resources/DialogIds.h"
#include "resources/ResourceTable.h"

#include <cstddef>

namespace korva::rc {

extern const DialogTextEntry chineseDialogTexts[];
extern const std::size_t chineseDialogTextCount;

using namespace korva::dlg;

const DialogTextEntry chineseDialogTexts[] = {
    // About box. The version line is replaced by the program's version when the box opens.
    {About, Caption, "关于 KORVA电脑绗缝打版系统"},
    {About, AboutTitle, "KORVA电脑绗缝打版系统"},
    {About, AboutVersion, "Build:20080705"},
    {About, AboutRights, "版权所有 (C) KORVA，保留所有权利。"},
    {About, AboutWarning1, "警告：本程序受著作权法和国际条约保护。"},
    {About, AboutWarning2, "未经授权擅自复制或传播本程序的全部或部分，将依法追究法律责任。"},
    {About, Ok, "确定"},

    // Publish bars (dialog bars: their window title is a string, not a caption).
    {PublishBarAllMachines, PublishMachineLabel, "机器型号"},
    {PublishBarAllMachines, PublishFormatLabel, "出版格式"},
    {PublishBarAllMachines, PublishPrecisionLabel, "出版精度"},
    {PublishBarAllMachines, PublishGridSystemLabel, "网格制式"},
    {PublishBarAllMachines, PublishGridPrecisionLabel, "网格精度"},
    {PublishBarMultiNeedle, PublishMachineLabel, "机器型号"},
    {PublishBarMultiNeedle, PublishFormatLabel, "出版格式"},
    {PublishBarMultiNeedle, PublishPrecisionLabel, "出版精度"},
    {PublishBarMultiNeedle, PublishGridSystemLabel, "网格制式"},
    {PublishBarMultiNeedle, PublishGridPrecisionLabel, "网格精度"},
    {PublishBarFixedMachine, PublishMachineLabel, "机器型号"},
    {PublishBarFixedMachine, PublishFormatLabel, "出版格式"},
    {PublishBarFixedMachine, PublishPrecisionLabel, "出版精度"},
    {PublishBarFixedMachine, PublishGridSystemLabel, "网格制式"},

    // Pattern size.
    {PatternSize, Caption, "花样尺寸设置"},
    {PatternSize, PatternSizeWidthLabel, "X 方向缩放"},
    {PatternSize, PatternSizeHeightLabel, "Y 方向缩放"},
    {PatternSize, PatternSizeKeepAspect, "等比例缩放"},
    {PatternSize, Ok, "确定"},
    {PatternSize, PatternSizeDefault, "默认值"},
    {PatternSize, Cancel, "取消"},

    // Free zoom.
    {FreeZoom, Caption, "自由缩放"},
    {FreeZoom, FreeZoomXLabel, "X 方向缩放"},
    {FreeZoom, FreeZoomYLabel, "Y 方向缩放"},
    {FreeZoom, Ok, "确定"},
    {FreeZoom, FreeZoomDefault, "默认值"},
    {FreeZoom, Cancel, "取消"},

    // Wave and arch curve parameters.
    {CurveParameters, Caption, "波浪、拱形的参数设置"},
    {CurveParameters, CurveClockwise, "顺时针"},
    {CurveParameters, CurveCounterClockwise, "逆时针"},
    {CurveParameters, CurveDirectionGroup, "弧的方向"},
    {CurveParameters, CurveChordLabel, "弦长"},
    {CurveParameters, CurveHeightLabel, "拱高"},
    {CurveParameters, Ok, "确定"},
    {CurveParameters, Cancel, "取消"},

    // Needle rows.
    {NeedleRow, Caption, "排针选择"},
    {NeedleRow, NeedleFrontRowLabel, "前排"},
    {NeedleRow, NeedleMiddleRowLabel, "中排"},
    {NeedleRow, NeedleBackRowLabel, "后排"},
    {NeedleRow, NeedleFrontMiddleDistanceLabel, "前中排距"},
    {NeedleRow, NeedleMiddleBackDistanceLabel, "中后排距"},
    {NeedleRow, NeedleSpacingLabel, "针间距"},
    {NeedleRow, NeedleLeftRightDistanceLabel, "左右针距"},
    {NeedleRow, NeedleRowDistanceNote, "英制为2英寸-5英寸,公制为50mm-300mm"},
    {NeedleRow, NeedleSpacingNote, "针间距英制为1英寸,公制为0-200mm"},
    {NeedleRow, NeedleLeftRightNote, "左右针距为0.25英寸。"},
    {NeedleRow, NeedleCodesNote, "排针的表示: 无针0, 左针L, 右针R, 双针X"},
    {NeedleRow, Ok, "确定"},
    {NeedleRow, Cancel, "取消"},

    // Preview panes.
    {PreviewPane, Caption, "绗缝预览"},
    {PreviewPaneAlternate, Caption, "花样预览"},

    // Pattern parameters asked before opening a file.
    {PatternParameters, Caption, "花样所用的网格选择"},
    {PatternParameters, PatternParametersMachineGroup, "机器型号"},
    {PatternParameters, MachineMultiNeedle, "多 针 机"},
    {PatternParameters, MachineSingleHead, "单 头 机"},
    {PatternParameters, MachineRotatingHead, "翻头单针机"},
    {PatternParameters, PatternParametersSystemGroup, "网格制式"},
    {PatternParameters, GridEnglish, "  英  制"},
    {PatternParameters, GridMetric, "  公  制"},
    {PatternParameters, Ok, "确定"},
    {PatternParametersGridOnly, Caption, "花样所用的网格选择"},
    {PatternParametersGridOnly, PatternParametersGridOnlySystemGroup, "网格制式"},
    {PatternParametersGridOnly, GridEnglish, "  英  制"},
    {PatternParametersGridOnly, GridMetric, "  公  制"},
    {PatternParametersGridOnly, Ok, "确定"},

    // Mirror: "Yes" keeps the original elements.
    {Mirror, Caption, "镜像"},
    {Mirror, MirrorQuestion, "是否保留原有图元？"},
    {Mirror, Ok, "是"},
    {Mirror, Cancel, "否"},

    // Close-stitch and tatami fill parameters.
    {FillParameters, Caption, "挨针、他他米参数设置"},
    {FillParameters, FillDensityLabel, "输入密度："},
    {FillParameters, FillStitchStepLabel, "输入针步："},
    {FillParameters, FillDensityRange, " 密度的取值的范围：1－64（单位：1/64英寸）"},
    {FillParameters, FillStitchStepRange, " 针步的取值的范围：2.0－6.0"},
    {FillParameters, Ok, "确定"},
    {FillParameters, Cancel, "取消"},

    // Quilting simulation.
    {Simulation, Caption, "模拟绗缝"},
    {Simulation, SimulationStart, "开始"},
    {Simulation, SimulationEnd, "结束"},
    {Simulation, SimulationSpeedGroup, "速度"},
    {Simulation, Cancel, "关闭"},

    // Replace line type: no caption.
    {ReplaceType, ReplaceGroup, "选择替换的线型"},
    {ReplaceType, ReplaceLine, "直线"},
    {ReplaceType, ReplaceStep, "跨步"},
    {ReplaceType, ReplaceArc, "圆弧"},
    {ReplaceType, ReplaceCStep, "翻头跨步"},
    {ReplaceType, Ok, "确定"},

    // Coordinate width of a saved pattern.
    {DataWidthChoice, Caption, "数据宽度选择"},
    {DataWidthChoice, DataWidthGroup, "坐标数据宽度"},
    {DataWidthChoice, DataWidthSmall, "小数据（2字节坐标）"},
    {DataWidthChoice, DataWidthBig, "大数据（4字节坐标）"},
    {DataWidthChoice, Ok, "确定"},
    {DataWidthChoice, Cancel, "取消"},

    // Page setup.
    {PageSetup, Caption, "页面设置"},
    {PageSetup, CompanyNameLabel, "公司名称:"},
    {PageSetup, CompanyBrand1Label, "公司商标:"},
    {PageSetup, CompanyBrand2Label, "公司商标:"},
    {PageSetup, CompanyTelLabel, "公司电话:"},
    {PageSetup, CompanyFaxLabel, "公司传真:"},
    {PageSetup, CompanyEmailLabel, "公司电邮:"},
    {PageSetup, CompanyWebLabel, "公司网址:"},
    {PageSetup, Ok, "确定"},
    {PageSetup, Cancel, "取消"},

    // Display colours. The accept and dismiss buttons read the same in both sets.
    {ColourSettings, Caption, "系统颜色设置"},
    {ColourSettings, ThreadColourGroup, "面线颜色"},
    {ColourSettings, LineColourLabel, "直线"},
    {ColourSettings, ArcColourLabel, "圆弧"},
    {ColourSettings, StepColourLabel, "跨步"},
    {ColourSettings, FabricColourGroup, "面料颜色"},
    {ColourSettings, BackgroundColourLabel, "背景面料"},
    {ColourSettings, GridColourGroup, "网格线色"},
    {ColourSettings, MainGridColourLabel, "主网格线"},
    {ColourSettings, SubGridColourLabel, "子网格线"},
    {ColourSettings, LoadDefaultColours, "恢复默认值"},
    {ColourSettings, SetDefaultColours, "设置为默认"},
    {ColourSettings, RecoverSystemColours, "恢复系统默认值"},
    {ColourSettings, ApplyColours, "应用"},
    {ColourSettings, Ok, "OK"},
    {ColourSettings, Cancel, "Cancel"},
};

const std::size_t chineseDialogTextCount = sizeof(chineseDialogTexts) / sizeof(chineseDialogTexts[0]);

} // namespace korva::rc
