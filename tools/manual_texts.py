"""Texts of the manuals that tools/make_manuals.py writes (title first): the maker's user's guide in
its three languages, the partner's in Simplified Chinese, and the knowledge base both brands ship."""

import standard_protocols as sp

# The numbers the protocols' paragraphs quote, from the protocols' descriptions.
_NEC, _RC5 = sp.by_name("NEC"), sp.by_name("RC5")
_NEC_LEAD = _NEC.press[0][0]
NEC = dict(lead_ms="%g" % (_NEC_LEAD[1] / 1000.0), space_ms="%g" % (_NEC_LEAD[2] / 1000.0), mark=_NEC.coding.mark,
           zero=_NEC.coding.zero_space, one=_NEC.coding.one_space, address=_NEC.address, command=_NEC.command,
           period=_NEC.period_ms)
RC5 = dict(freq=_RC5.freq, half=_RC5.coding.half, address=_RC5.address, command=_RC5.command)

# The user's guides' blocks (style, text, brand): A both brands' guides, M the maker's alone, P the
# partner's alone. Headings are numbered as each guide is put together.
A, M, P = "both", "maker", "partner"

_EN = [
    ("title", "Olvanta IR Remote Designer - User's Guide", A),
    ("p", "Olvanta builds the firmware of an infrared remote controller for the maker's microcontrollers. "
          "You choose the MCU, the kind of remote and its IR protocol, lay out the keys, and the program "
          "writes a complete firmware project in assembly and C for the MCU's development tools.", A),
    ("h", "The main window", A),
    ("p", "The strip at the top holds four menus: Project, Options, Language and Help. Below it, while a "
          "project is open, the selection bar shows the development mode, the MCU and its package, and the "
          "navigation bar shows the steps of the project. The current step is blue; the coloured stripe "
          "under the captions shows how far you have come.", A),
    ("p", "Click an earlier step to go back at once. Click a later step to jump forward: every page in "
          "between checks its values first, and the jump stops on the first page whose values need "
          "attention. Enter and Escape never close the window.", A),
    ("h", "Projects", A),
    ("p", "Project > New Project asks for a name, a folder, the development mode, the MCU and the package, "
          "and creates the project file. Project > Open Project opens an existing project file (.ovirprj). "
          "Project > Save Project writes every page into the project file.", A),
    ("p", "A save is written to a temporary file first and replaces the project file only when every page "
          "has been saved, so a failed save never damages the file on disk. The window title shows the "
          "project file; an asterisk after it means there are unsaved changes. Going back to the start "
          "page, creating or opening another project, or closing the window asks whether to save them.", A),
    ("h", "The steps of a project", A),
    ("p", "General remote, standard protocol: Start, Protocol, Key Configuration.", A),
    ("p", "General remote, user-defined protocol: Start, Modulation, Data Format, Key Configuration.", A),
    ("p", "LCD remote (simple or standard): Start, Modulation, Data Format, Other Settings, Display "
          "Configuration, Key Configuration.", A),
    ("p", "Protocol (standard protocol): choose the protocol in the list; the page shows its carrier and "
          "the wave of a frame. Choose the duty cycle and type the address (customer code) in hexadecimal.", A),
    ("p", "Modulation (user-defined protocol): the carrier's frequency and duty cycle, the MARK and SPACE "
          "times of bit 0 and bit 1, the lead code, what a held key sends (a repeat code, the data alone or "
          "the whole frame) and the period of the frames; the small waves show each setting.", A),
    ("p", "Data Format (user-defined protocol): set the bit counts and values of the frame's fields, then "
          "drag the blocks into the frame in the order they are sent. A frame may be longer than its "
          "period: a held key's next frame then follows a short gap after the frame's end, as the send "
          "preview and Output tell you.", A),
    ("p", "Modulation of an LCD remote: choose a send scheme, whose defaults fill the page, then adjust the "
          "carrier, the lead code, the connect code between two groups and the bit times. Data Format: "
          "the bytes of the air-conditioner frame, which function (mode, temperature, fan, timer and your "
          "own functions) each byte carries and with which codes, and its checksum. Other Settings: the "
          "temperature range, the battery levels, the clock and its crystal, the timer's display and the "
          "LCD's driver type. Display Configuration: give each column of the LCD grid its SEG pin, drag "
          "the functions onto the grid, and click the segment letters to match the wiring of a digit.", A),
    ("h", "The Key Configuration page", A),
    ("p", "The last page of every project wires the keys to the MCU and says what each key sends. The "
          "first time you reach it, its guide shows the steps in pictures; Options > Reset Prompts shows "
          "the guide again.", A),
    ("p", "Keypad type: with Step every key line is a pin of its own, and a key joins a line to VSS or two "
          "lines to each other, so that n lines serve n(n+1)/2 keys (3 lines: 6 keys). With Matrix the "
          "columns (COL) cross the rows (ROW) and a key joins one column to one row. Tick ROW VSS to add a "
          "row tied to VSS: its keys join a column to VSS and need no row pin. Changing the keypad type "
          "asks first and clears the key lines.", A),
    ("p", "The pins: the MCU's free pins are listed under \"Drag pins onto the key lines\". Drag a pin onto "
          "a key line (KEY, COL or ROW cell); drag it off the cells to free it again. Grey pins are taken "
          "(by the LCD or the crystal, for example) and cannot be dragged.", A),
    ("p", "Key codes (general remote): click a key and type the code it sends, in hexadecimal; the send "
          "preview below shows the frame of the key you click. The Key codes list shows the codes imported "
          "from Learn Code Mode with their descriptions.", A),
    ("p", "Function keys (LCD remote): drag a function from the list onto a key. Click, Press and hold and "
          "Two keys choose which action you assign, and the switch between Power off and Power on whether "
          "it works while the remote is off or on. A key may hold one function for each action and state; "
          "a Two keys function runs when the first key and the key holding it are pressed together. In an LCD standard remote choose the IR "
          "output's pin in the REM list.", A),
    ("p", "Press and hold and Two-key combination: in an LCD remote they open the Press and hold and Two "
          "keys actions, so that holding a key or pressing two keys together runs a function of its own. "
          "A general remote's firmware sends a held key's frame again every period and does not read these "
          "boxes.", A),
    ("p", "Setting the clock (an LCD remote that shows the clock): drag Time set onto a key, and Temp + and "
          "Temp - onto keys of their own; in the clock set-up only these two change the value, the hours "
          "first, then the minutes. Without Press and hold, a click on the Time set key enters the set-up at "
          "the hours, the next click goes on to the minutes and the third leaves it. With Press and hold, "
          "holding the Time set key enters the set-up at the hours, and clicks on it go on to the minutes "
          "and leave it. Time set (two keys) steps as a click does. When Time set is placed and no key holds "
          "Temp + or Temp -, the page says which keys are missing, and Output asks before it goes on.", A),
    ("p", "LED: tick LED and choose its pin to light an LED while a frame goes out (in an LCD remote the "
          "box is Backlight: lit at every key press, dark five seconds after the last). The LED is wired "
          "from VDD through its resistor to the pin and lights while the pin is low. On a step keypad the "
          "LED may sit on the first key line: the firmware drives the line low only while a frame goes out "
          "and reads it as a key line otherwise, so a key on that line lights the LED while it is down.", A),
    ("p", "Source code type: with Generated code the program decides the source's conditions for your "
          "settings and leaves only the chosen lines in the output folder; with Conditional code the "
          "conditions stay in the sources and the assembler decides them. Both build the same program.", A),
    ("p", "IR driver: REM or REMDRV, as the picture beside them draws and the tip (i) says. REM: the REM "
          "pin drives an NPN transistor through a resistor, and the transistor switches the IR LED, which "
          "hangs from VDD through its resistor; the LED lights while the pin is high. REMDRV: the IR LED "
          "with its resistor sits directly on the REM pin, whose high-current driver sinks it; the LED "
          "lights while the pin sinks.", A),
    ("p", "Output checks the keys and writes the firmware project into a new folder inside the project "
          "folder, named after the project, the date and the time, saves the project and offers to open "
          "the folder.", A),
    ("h", "The circuit diagram", A),
    ("p", "The Circuit diagram button beside the keys draws the remote's circuit into a PDF file: the MCU's "
          "package with the role of each pin, the keypad wired to its pins, the power supply, the IR "
          "driver as chosen, the LED from VDD through its resistor to its pin and, for an LCD remote, the "
          "crystal and the LCD panel. The program checks the keys first, asks where to save the file and "
          "opens it in the PDF viewer.", A),
    ("h", "The output folder and its build", A),
    ("p", "A general remote's folder holds the framework's assembly sources for the MCU and protocol "
          "(Main.asm with the start-up and the main loop, KeyScan.asm, Timer.asm, IRSend.asm, Sleep.asm), "
          "the MCU's include file (its name and .inc: register names, memory sizes, the REM pin) and the "
          "files the pages generated: Table.ASM (the key codes), Key_Mapping.inc and Driving.inc (key "
          "lines, LED, IR driver), IR_Standard.inc for a standard protocol or IR_UserDef.inc and "
          "IR_SendBits.asm for a user-defined one, and Remote.prj.", A),
    ("p", "Remote.prj is the project file of the build. [Project] names the chip (Chip=) and the entry "
          "label the reset jumps to (Entry=START); [Sources] lists the sources in the order they are "
          "assembled (0=Main.asm, 1=KeyScan.asm, ...). Open Remote.prj in the MCU's development tools and "
          "build: the assembler assembles each listed source, the linker places their sections in the "
          "MCU's memory and reports a name used but not defined, a name defined twice, a section outside "
          "the memory or a value too large for its field. Then program the result into the MCU.", A),
    ("p", "The sources are in the MCU's assembly language: one statement a line, [label:] instruction "
          "operands ; comment. #include takes in a file and #define names a text; IF, IFDEF, ELSE and "
          "ENDIF keep or leave out lines by the settings the pages write (LED_DRV, KEYPAD_TYPE, a key line "
          "KEY1 or COL1, ...). Numbers are decimal, hexadecimal with a trailing H (0FFH) or binary with a "
          "trailing B (0101B).", A),
    ("p", "An LCD remote's folder holds C sources instead: main.c, Key.c, AirFunc.c, IRSend.c, Lcd.c and "
          "Clock.c, the MCU's header (its name and .h), the generated headers (Remote.h, AirData.h, "
          "AirDisplay.h, LcdDisplay.h, LcdDigit.h, LCD_Key.h) and FUNCTIONDATA/AirFuncData.c. Its "
          "Remote.prj lists the C sources (Entry=main) and names the options file (.OPT) with the chip's "
          "options for the project's package: clocks, watchdog, low-voltage reset and the LCD's bias and "
          "duty. The MCU's development tools build it from Remote.prj the same way.", A),
    ("h", "Options and language", A),
    ("p", "Options > Reset Prompts shows again every hint and guide you chose not to see. Language switches "
          "every text of the program at once between English, Simplified Chinese and Traditional Chinese; "
          "the choice is kept for the next start.", A),
    ("h", "Learn Code Mode and Import", A),
    ("p", "Options > Learn Code Mode needs an open project: until you create or open one it is grey. It "
          "opens the decode window, which captures a real remote's signal through the receiver board. "
          "Click Start decoding and press a key of the remote at the board: the window shows the wave, the "
          "carrier, the protocol, the address and the command. Save to list adds the code to the list "
          "(Auto save adds every key you press); type a description beside it. A code typed into the list "
          "is hexadecimal, as on the Key Configuration page, and holds 16 bits at most. Export CSV writes "
          "the list to a file.", A),
    ("p", "Import to project gives the open project the decoded protocol and the codes of the list, which "
          "then show in the Key codes list of the Key Configuration page. A decoded protocol of another kind "
          "than the project's (standard or user-defined) starts the Key Configuration page anew: Import "
          "first names what the page loses (its key lines, the codes of its keys, the LED, the IR driver), "
          "and Cancel leaves the project as it was. When the project has unsaved "
          "changes, Import first asks \"The current project has unsaved changes. Save them first?\": Yes "
          "saves and imports, No and Cancel import nothing. A code wider than the command bits asks once "
          "whether to cut such codes to fit. The message after the import names what was replaced.", A),
    ("h", "The receiver board", A),
    ("p", "Plug the receiver board into a USB port. The program notices when the board arrives or is "
          "removed and connects to it by itself. Help > About shows the versions of the program, of the "
          "firmware frameworks and of the board's firmware.", A),
]

_ZH_CN = [
    ("title", "Olvanta 红外遥控器设计工具 使用手册", A),
    ("p", "Olvanta 用于为本公司的单片机生成红外遥控器固件。您只需选择单片机、遥控器类型和红外协议，"
          "布置按键，程序就会为单片机的开发工具生成完整的汇编与 C 语言固件工程。", M),
    ("p", "Olvanta 用于为 {chip} 单片机生成红外遥控器固件。您只需选择封装、红外协议，布置按键，"
          "程序就会为单片机的开发工具生成完整的汇编固件工程。", P),
    ("h", "支持的单片机", P),
    ("p", "本程序支持 {chip} 单片机，封装为 {packages}。新建项目时在单片机和封装列表中选择。", P),
    ("h", "主窗口", A),
    ("p", "顶部横条有四个菜单：项目、选项、语言和帮助。打开项目后，其下方的选择栏显示开发模式、单片机和封装，"
          "导航栏显示项目的各个步骤。当前步骤以蓝色显示，标题下方的彩色进度条表示已完成的进度。", A),
    ("p", "点击前面的步骤可立即返回。点击后面的步骤可向前跳转：途经的每一页都会先检查其数值，"
          "遇到需要修改的页面时跳转就停在该页。按回车键或 Esc 键不会关闭窗口。", A),
    ("h", "项目", A),
    ("p", "“项目 > 新建项目”询问项目名称、文件夹、开发模式、单片机和封装，并创建项目文件。"
          "“项目 > 打开项目”打开已有的项目文件（.ovirprj）。“项目 > 保存项目”把每一页写入项目文件。", M),
    ("p", "“项目 > 新建项目”询问项目名称、文件夹、开发模式（通用遥控器的标准协议或自定义协议）、单片机和封装，"
          "并创建项目文件（.lmirprj）。“项目 > 打开项目”打开已有的项目文件（.lmirprj）。"
          "“项目 > 保存项目”把每一页写入项目文件。", P),
    ("p", "开始页的示例列表列出随程序提供的通用遥控器示例，点击示例打开其文件夹。随程序提供的示例保持原样："
          "第一次保存或输出示例项目时，程序请您选择存放副本的文件夹，并在副本上继续工作。", P),
    ("p", "保存时先写入临时文件，只有所有页面都保存成功后才替换项目文件，因此保存失败绝不会损坏磁盘上的文件。"
          "窗口标题显示项目文件，其后的星号表示有未保存的修改。返回开始页、新建或打开其他项目、"
          "或关闭窗口时，程序会询问是否保存。", A),
    ("h", "项目的步骤", A),
    ("p", "通用遥控器、标准协议：开始、协议选择、按键配置。", A),
    ("p", "通用遥控器、自定义协议：开始、调制参数、数据格式、按键配置。", A),
    ("p", "LCD 遥控器（简易或标准）：开始、调制参数、数据格式、其他设置、显示配置、按键配置。", M),
    ("p", "协议选择（标准协议）：在列表中选择协议，页面显示其载波和一帧数据的波形。选择占空比，"
          "并以十六进制输入地址（用户码）。", A),
    ("p", "调制参数（自定义协议）：载波频率和占空比、位 0 和位 1 的传号与空号时间、引导码、"
          "按住按键时发送的内容（重复码、仅数据或整帧）以及数据帧的周期；各处的小波形显示每项设置。", A),
    ("p", "数据格式（自定义协议）：设置数据帧各字段的位数和数值，再按发送顺序把数据块拖入数据帧。"
          "数据帧可以长于其周期：按住按键时，下一帧在本帧结束后隔一小段间隙发送，发送预览和输出工程都会提示。", A),
    ("p", "LCD 遥控器的调制参数：选择发送方案，其默认值填入本页，再调整载波、引导码、两组数据之间的连接码和位时间。"
          "数据格式：空调数据帧的各个字节，每个字节携带哪项功能（模式、温度、风速、定时和您自己的功能）及其编码，"
          "以及校验和。其他设置：温度范围、电池电量等级、时钟及其晶振、定时的显示方式和 LCD 的驱动类型。"
          "显示配置：为 LCD 表格的每一列指定 SEG 引脚，把功能拖到表格上，并点击段码字母使之与数字的接线一致。", M),
    ("h", "按键配置页", A),
    ("p", "每个项目的最后一页把按键接到单片机上，并决定每个按键发送什么。第一次进入本页时，"
          "引导图片会逐步演示操作；“选项 > 重置提示”可再次显示引导。", A),
    ("p", "键盘类型：选择“阶梯式”时每条按键线各占一个引脚，按键连接一条线与 VSS，或连接两条线，"
          "因此 n 条线可接 n(n+1)/2 个按键（3 条线：6 个按键）。选择“矩阵”时列（COL）与行（ROW）交叉，"
          "每个按键连接一列和一行。勾选 ROW VSS 可增加一行接 VSS：该行的按键连接一列与 VSS，不占行引脚。"
          "更改键盘类型前程序会先询问，并清空按键线。", A),
    ("p", "引脚：单片机的空闲引脚列在“请将引脚拖到按键线上”下方。把引脚拖到按键线（KEY、COL 或 ROW 格）上；"
          "把它拖离这些格即可释放。灰色引脚已被占用，不能拖动。", A),
    ("p", "键码（通用遥控器）：点击按键，以十六进制输入它发送的键码；下方的发送预览显示所点击按键的数据帧。"
          "“键码”列表显示从学习码模式导入的键码及其说明。", A),
    ("p", "功能按键（LCD 遥控器）：把功能从列表拖到按键上。“单击”、“长按”和“双键”选择要配置的动作，"
          "“关机”与“开机”之间的开关选择该功能在遥控器关机或开机时生效。每个按键在每种动作和状态下可各有一个功能；"
          "“双键”功能在第一个按键与放置该功能的按键同时按下时执行。LCD 标准遥控器在 REM 列表中选择红外输出的引脚。", M),
    ("p", "“长按”与“双键组合”：在 LCD 遥控器中它们开启“长按”和“双键”动作，使按住按键或同时按下两个按键执行各自的功能。"
          "通用遥控器的固件在按住按键时每个周期重发一次数据帧，不读取这两个选项。", M),
    ("p", "设定时钟（显示时钟的 LCD 遥控器）：把“时间设定”拖到一个按键上，再把“温度+”和“温度-”拖到各自的按键上；"
          "时钟设定中只有这两个功能能调整数值，先调小时，再调分钟。不勾选“长按”时，单击“时间设定”键进入设定并调整小时，"
          "再次单击转到分钟，第三次单击退出。勾选“长按”时，按住“时间设定”键进入设定并调整小时，之后单击该键转到分钟并退出。"
          "“时间设定 (双键)”与单击的作用相同。放置了“时间设定”却没有按键放置“温度+”或“温度-”时，本页会指出缺少哪些按键，"
          "输出工程前也会先询问。", M),
    ("p", "“长按”与“双键组合”会写入项目；通用遥控器的固件在按住按键时每个周期重发一次数据帧，不读取这两个选项。", P),
    ("p", "指示灯：勾选指示灯并选择其引脚，数据帧发送期间指示灯点亮。指示灯从 VDD 经电阻接到该引脚，引脚为低电平时点亮。阶梯式键盘的指示灯"
          "可以接在第一条按键线上：固件只在发送数据帧期间把该线拉低，其余时间把它作为按键线读取，"
          "因此按下该线上的按键时指示灯也会点亮。", A),
    ("p", "LCD 遥控器的指示灯选项为“背光”：每次按键点亮，最后一次按键五秒后熄灭。背光同样从 VDD 经电阻接到其引脚。", M),
    ("p", "代码类型：选择“生成代码”时，程序按您的设置判定源程序中的条件，输出文件夹中只保留选中的程序行；"
          "选择“条件编译代码”时，条件保留在源程序中，由汇编器判定。两者生成相同的程序。", A),
    ("p", "红外驱动：REM 或 REMDRV，与旁边的图片和提示（i）一致。REM：REM 引脚经电阻驱动 NPN 三极管，"
          "由三极管开关红外发射管，发射管经其电阻接 VDD；引脚为高电平时发射管点亮。REMDRV：红外发射管连同其电阻"
          "直接接在 REM 引脚上，由引脚的大电流驱动吸收其电流；引脚吸收电流时发射管点亮。", A),
    ("p", "“输出工程”先检查按键，再把固件工程写入项目文件夹中的新文件夹（以项目名称、日期和时间命名），"
          "保存项目，并询问是否打开该文件夹。", A),
    ("h", "电路图", A),
    ("p", "按键旁的“电路图”按钮把遥控器的电路绘制成 PDF 文件：单片机封装及各引脚的用途、接到引脚上的键盘、"
          "电源、所选的红外驱动、从 VDD 经电阻接到引脚的指示灯，以及 LCD 遥控器的晶振和 LCD 面板。"
          "程序先检查按键，再询问文件的保存位置，并用 PDF 阅读器打开它。", M),
    ("p", "按键旁的“电路图”按钮把遥控器的电路绘制成 PDF 文件：单片机封装及各引脚的用途、接到引脚上的键盘、"
          "电源、所选的红外驱动，以及从 VDD 经电阻接到引脚的指示灯。程序先检查按键，再询问文件的保存位置，"
          "并用 PDF 阅读器打开它。", P),
    ("h", "输出文件夹及其编译", A),
    ("p", "通用遥控器的输出文件夹包含该单片机和协议的框架汇编源程序（含启动和主循环的 Main.asm、KeyScan.asm、"
          "Timer.asm、IRSend.asm、Sleep.asm）、单片机的包含文件（单片机名称加 .inc：寄存器名称、存储器大小、REM 引脚），"
          "以及各页生成的文件：Table.ASM（键码）、Key_Mapping.inc 和 Driving.inc（按键线、指示灯、红外驱动）、"
          "标准协议的 IR_Standard.inc 或自定义协议的 IR_UserDef.inc 和 IR_SendBits.asm，以及 Remote.prj。", A),
    ("p", "Remote.prj 是编译用的工程文件。[Project] 给出芯片（Chip=）和复位后跳转的入口标号（Entry=START）；"
          "[Sources] 按汇编顺序列出源程序（0=Main.asm、1=KeyScan.asm……）。用单片机的开发工具打开 Remote.prj 并编译："
          "汇编器汇编列出的每个源程序，链接器把各段放入单片机的存储器，并报告使用了但未定义的名称、重复定义的名称、"
          "超出存储器的段或超出字段范围的数值。然后把结果烧录到单片机中。", A),
    ("p", "源程序使用单片机的汇编语言：每行一条语句，格式为 [标号:] 指令 操作数 ; 注释。#include 引入文件，"
          "#define 为文本命名；IF、IFDEF、ELSE 和 ENDIF 按各页写入的设置（LED_DRV、KEYPAD_TYPE、按键线 KEY1 "
          "或 COL1 等）保留或略去程序行。数字为十进制、带后缀 H 的十六进制（0FFH）或带后缀 B 的二进制（0101B）。", A),
    ("p", "LCD 遥控器的输出文件夹则包含 C 源程序：main.c、Key.c、AirFunc.c、IRSend.c、Lcd.c 和 Clock.c，"
          "单片机的头文件（单片机名称加 .h）、生成的头文件（Remote.h、AirData.h、AirDisplay.h、LcdDisplay.h、"
          "LcdDigit.h、LCD_Key.h）和 FUNCTIONDATA/AirFuncData.c。其 Remote.prj 列出 C 源程序（Entry=main），"
          "并指定选项文件（.OPT），其中是该封装的芯片选项：时钟、看门狗、低电压复位以及 LCD 的偏压和占空比。"
          "单片机的开发工具同样按 Remote.prj 编译。", M),
    ("h", "选项与语言", A),
    ("p", "“选项 > 重置提示”会重新显示您选择不再显示的所有提示和引导。“语言”菜单可在英文、简体中文和繁体中文之间"
          "立即切换程序的全部文字，所选语言在下次启动时保留。", M),
    ("p", "“选项 > 重置提示”会重新显示您选择不再显示的所有提示和引导。程序以简体中文显示，“语言”菜单只有简体中文一项。", P),
    ("h", "学习码模式与导入", A),
    ("p", "“选项 > 学习码模式”需要先打开项目：新建或打开项目之前该项为灰色。它打开解码窗口，通过接收板采集真实遥控器的信号。"
          "点击“开始解码”，对着接收板按下遥控器的按键：窗口显示波形、载波、协议、地址和命令。"
          "“保存到列表”把键码加入列表（勾选“自动保存”则每次按键都会加入），并可在旁边输入说明。"
          "在列表中输入的键码与按键配置页一样按十六进制读取，最多 16 位。“导出 CSV”把列表写入文件。", A),
    ("p", "“导入工程”把解码得到的协议和列表中的键码交给当前项目，这些键码随后显示在按键配置页的“键码”列表中。"
          "解码得到的协议与项目的协议不是同一类（标准协议或自定义协议）时，按键配置页将重新开始："
          "导入前先列出该页将失去的内容（按键线、按键的键码、指示灯、红外驱动），选“取消”则项目保持原样。"
          "项目有未保存的修改时，导入前先询问“当前项目有未保存的修改。是否先保存？”：选“是”则保存并导入，"
          "选“否”或“取消”则不导入。键码超出命令位数时，程序询问一次是否将这些键码截短。"
          "导入后的提示说明哪些内容已被替换。", A),
    ("h", "帮助", P),
    ("p", "“帮助 > 用户手册”打开本手册，“帮助 > 接收板原理图”打开接收板原理图所在的文件夹，"
          "“帮助 > 红外知识库”打开红外遥控器理论知识库，“帮助 > 关于 Olvanta”显示程序、固件框架和接收板固件的版本。", P),
    ("h", "接收板", A),
    ("p", "将接收板插入 USB 接口。程序会发现接收板的插入或拔出并自动连接。"
          "“帮助 > 关于”显示程序、固件框架和接收板固件的版本。", M),
    ("p", "将接收板插入 USB 接口。程序会发现接收板的插入或拔出并自动连接。", P),
]

_ZH_TW = [
    ("title", "Olvanta 紅外線遙控器設計工具 使用手冊", A),
    ("p", "Olvanta 用於為本公司的單晶片產生紅外線遙控器韌體。您只需選擇單晶片、遙控器類型和紅外線協定，"
          "配置按鍵，程式就會為單晶片的開發工具產生完整的組合語言與 C 語言韌體專案。", A),
    ("h", "主視窗", A),
    ("p", "頂部橫條有四個選單：專案、選項、語言和說明。開啟專案後，其下方的選擇列顯示開發模式、單晶片和封裝，"
          "導覽列顯示專案的各個步驟。目前步驟以藍色顯示，標題下方的彩色進度條表示已完成的進度。", A),
    ("p", "點選前面的步驟可立即返回。點選後面的步驟可向前跳轉：途經的每一頁都會先檢查其數值，"
          "遇到需要修改的頁面時跳轉就停在該頁。按 Enter 或 Esc 鍵不會關閉視窗。", A),
    ("h", "專案", A),
    ("p", "「專案 > 新增專案」詢問專案名稱、資料夾、開發模式、單晶片和封裝，並建立專案檔案。"
          "「專案 > 開啟專案」開啟既有的專案檔案（.ovirprj）。「專案 > 儲存專案」把每一頁寫入專案檔案。", A),
    ("p", "儲存時先寫入暫存檔案，只有所有頁面都儲存成功後才取代專案檔案，因此儲存失敗絕不會損壞磁碟上的檔案。"
          "視窗標題顯示專案檔案，其後的星號表示有未儲存的修改。返回開始頁、新增或開啟其他專案、"
          "或關閉視窗時，程式會詢問是否儲存。", A),
    ("h", "專案的步驟", A),
    ("p", "一般遙控器、標準協定：開始、協定選擇、按鍵配置。", A),
    ("p", "一般遙控器、自訂協定：開始、調變參數、資料格式、按鍵配置。", A),
    ("p", "LCD 遙控器（簡易或標準）：開始、調變參數、資料格式、其他設定、顯示配置、按鍵配置。", A),
    ("p", "協定選擇（標準協定）：在清單中選擇協定，頁面顯示其載波和一幀資料的波形。選擇工作週期，"
          "並以十六進位輸入位址（客戶碼）。", A),
    ("p", "調變參數（自訂協定）：載波頻率和工作週期、位元 0 和位元 1 的傳號與空號時間、引導碼、"
          "按住按鍵時傳送的內容（重複碼、僅資料或整幀）以及資料幀的週期；各處的小波形顯示每項設定。", A),
    ("p", "資料格式（自訂協定）：設定資料幀各欄位的位元數和數值，再依傳送順序把資料區塊拖曳到資料幀中。"
          "資料幀可以長於其週期：按住按鍵時，下一幀在本幀結束後隔一小段間隙傳送，傳送預覽和輸出專案都會提示。", A),
    ("p", "LCD 遙控器的調變參數：選擇傳送方案，其預設值填入本頁，再調整載波、引導碼、兩組資料之間的連接碼和位元時間。"
          "資料格式：冷氣資料幀的各個位元組，每個位元組攜帶哪項功能（模式、溫度、風速、定時和您自己的功能）及其編碼，"
          "以及檢查和。其他設定：溫度範圍、電池電量等級、時鐘及其晶體、定時的顯示方式和 LCD 的驅動類型。"
          "顯示配置：為 LCD 表格的每一欄指定 SEG 接腳，把功能拖曳到表格上，並點選段碼字母使之與數字的接線一致。", A),
    ("h", "按鍵配置頁", A),
    ("p", "每個專案的最後一頁把按鍵接到單晶片上，並決定每個按鍵傳送什麼。第一次進入本頁時，"
          "引導圖片會逐步示範操作；「選項 > 重設提示」可再次顯示引導。", A),
    ("p", "鍵盤類型：選擇「階梯式」時每條按鍵線各佔一個接腳，按鍵連接一條線與 VSS，或連接兩條線，"
          "因此 n 條線可接 n(n+1)/2 個按鍵（3 條線：6 個按鍵）。選擇「矩陣」時行（COL）與列（ROW）交叉，"
          "每個按鍵連接一行和一列。勾選 ROW VSS 可增加一列接 VSS：該列的按鍵連接一行與 VSS，不佔列接腳。"
          "變更鍵盤類型前程式會先詢問，並清空按鍵線。", A),
    ("p", "接腳：單晶片的空閒接腳列在「請將接腳拖曳到按鍵線上」下方。把接腳拖曳到按鍵線（KEY、COL 或 ROW 格）上；"
          "把它拖離這些格即可釋放。灰色接腳已被佔用（例如被 LCD 或晶體佔用），不能拖曳。", A),
    ("p", "鍵碼（一般遙控器）：點選按鍵，以十六進位輸入它傳送的鍵碼；下方的傳送預覽顯示所點選按鍵的資料幀。"
          "「鍵碼」清單顯示從學習碼模式匯入的鍵碼及其說明。", A),
    ("p", "功能按鍵（LCD 遙控器）：把功能從清單拖曳到按鍵上。「單擊」、「長按」和「雙鍵」選擇要配置的動作，"
          "「關機」與「開機」之間的開關選擇該功能在遙控器關機或開機時生效。每個按鍵在每種動作和狀態下可各有一個功能；"
          "「雙鍵」功能在第一個按鍵與放置該功能的按鍵同時按下時執行。LCD 標準遙控器在 REM 清單中選擇紅外線輸出的接腳。", A),
    ("p", "「長按」與「雙鍵組合」：在 LCD 遙控器中它們開啟「長按」和「雙鍵」動作，使按住按鍵或同時按下兩個按鍵執行各自的功能。"
          "一般遙控器的韌體在按住按鍵時每個週期重送一次資料幀，不讀取這兩個選項。", A),
    ("p", "設定時鐘（顯示時鐘的 LCD 遙控器）：把「時間設定」拖曳到一個按鍵上，再把「溫度+」和「溫度-」拖曳到各自的按鍵上；"
          "時鐘設定中只有這兩個功能能調整數值，先調小時，再調分鐘。不勾選「長按」時，單擊「時間設定」鍵進入設定並調整小時，"
          "再次單擊轉到分鐘，第三次單擊退出。勾選「長按」時，按住「時間設定」鍵進入設定並調整小時，之後單擊該鍵轉到分鐘並退出。"
          "「時間設定 (雙鍵)」與單擊的作用相同。放置了「時間設定」卻沒有按鍵放置「溫度+」或「溫度-」時，本頁會指出缺少哪些按鍵，"
          "輸出專案前也會先詢問。", A),
    ("p", "指示燈：勾選指示燈並選擇其接腳，資料幀傳送期間指示燈點亮（LCD 遙控器中此項為「背光」：每次按鍵點亮，"
          "最後一次按鍵五秒後熄滅）。指示燈從 VDD 經電阻接到該接腳，接腳為低電位時點亮。階梯式鍵盤的指示燈"
          "可以接在第一條按鍵線上：韌體只在傳送資料幀期間把該線拉低，其餘時間把它當作按鍵線讀取，"
          "因此按下該線上的按鍵時指示燈也會點亮。", A),
    ("p", "程式碼類型：選擇「產生程式碼」時，程式依您的設定判定原始程式中的條件，輸出資料夾中只保留選中的程式行；"
          "選擇「條件編譯程式碼」時，條件保留在原始程式中，由組譯器判定。兩者產生相同的程式。", A),
    ("p", "紅外線驅動：REM 或 REMDRV，與旁邊的圖片和提示（i）一致。REM：REM 接腳經電阻驅動 NPN 電晶體，"
          "由電晶體開關紅外線發射管，發射管經其電阻接 VDD；接腳為高電位時發射管點亮。REMDRV：紅外線發射管連同其電阻"
          "直接接在 REM 接腳上，由接腳的大電流驅動吸入其電流；接腳吸入電流時發射管點亮。", A),
    ("p", "「輸出專案」先檢查按鍵，再把韌體專案寫入專案資料夾中的新資料夾（以專案名稱、日期和時間命名），"
          "儲存專案，並詢問是否開啟該資料夾。", A),
    ("h", "電路圖", A),
    ("p", "按鍵旁的「電路圖」按鈕把遙控器的電路繪製成 PDF 檔案：單晶片封裝及各接腳的用途、接到接腳上的鍵盤、"
          "電源、所選的紅外線驅動、從 VDD 經電阻接到接腳的指示燈，以及 LCD 遙控器的晶體和 LCD 面板。"
          "程式先檢查按鍵，再詢問檔案的儲存位置，並以 PDF 閱讀器開啟它。", A),
    ("h", "輸出資料夾及其編譯", A),
    ("p", "一般遙控器的輸出資料夾包含該單晶片和協定的框架組合語言原始程式（含啟動和主迴圈的 Main.asm、KeyScan.asm、"
          "Timer.asm、IRSend.asm、Sleep.asm）、單晶片的包含檔（單晶片名稱加 .inc：暫存器名稱、記憶體大小、REM 接腳），"
          "以及各頁產生的檔案：Table.ASM（鍵碼）、Key_Mapping.inc 和 Driving.inc（按鍵線、指示燈、紅外線驅動）、"
          "標準協定的 IR_Standard.inc 或自訂協定的 IR_UserDef.inc 和 IR_SendBits.asm，以及 Remote.prj。", A),
    ("p", "Remote.prj 是編譯用的專案檔。[Project] 給出晶片（Chip=）和重置後跳轉的進入標號（Entry=START）；"
          "[Sources] 依組譯順序列出原始程式（0=Main.asm、1=KeyScan.asm……）。以單晶片的開發工具開啟 Remote.prj 並編譯："
          "組譯器組譯列出的每個原始程式，連結器把各區段放入單晶片的記憶體，並報告使用了但未定義的名稱、重複定義的名稱、"
          "超出記憶體的區段或超出欄位範圍的數值。然後把結果燒錄到單晶片中。", A),
    ("p", "原始程式使用單晶片的組合語言：每行一條敘述，格式為 [標號:] 指令 運算元 ; 註解。#include 引入檔案，"
          "#define 為文字命名；IF、IFDEF、ELSE 和 ENDIF 依各頁寫入的設定（LED_DRV、KEYPAD_TYPE、按鍵線 KEY1 "
          "或 COL1 等）保留或略去程式行。數字為十進位、帶字尾 H 的十六進位（0FFH）或帶字尾 B 的二進位（0101B）。", A),
    ("p", "LCD 遙控器的輸出資料夾則包含 C 原始程式：main.c、Key.c、AirFunc.c、IRSend.c、Lcd.c 和 Clock.c，"
          "單晶片的標頭檔（單晶片名稱加 .h）、產生的標頭檔（Remote.h、AirData.h、AirDisplay.h、LcdDisplay.h、"
          "LcdDigit.h、LCD_Key.h）和 FUNCTIONDATA/AirFuncData.c。其 Remote.prj 列出 C 原始程式（Entry=main），"
          "並指定選項檔（.OPT），其中是該封裝的晶片選項：時脈、看門狗、低電壓重置以及 LCD 的偏壓和工作週期。"
          "單晶片的開發工具同樣依 Remote.prj 編譯。", A),
    ("h", "選項與語言", A),
    ("p", "「選項 > 重設提示」會重新顯示您選擇不再顯示的所有提示和引導。「語言」選單可在英文、簡體中文和繁體中文之間"
          "立即切換程式的全部文字，所選語言在下次啟動時保留。", A),
    ("h", "學習碼模式與匯入", A),
    ("p", "「選項 > 學習碼模式」需要先開啟專案：新增或開啟專案之前該項為灰色。它開啟解碼視窗，透過接收板擷取真實遙控器的訊號。"
          "點選「開始解碼」，對著接收板按下遙控器的按鍵：視窗顯示波形、載波、協定、位址和命令。"
          "「儲存到清單」把鍵碼加入清單（勾選「自動儲存」則每次按鍵都會加入），並可在旁邊輸入說明。"
          "在清單中輸入的鍵碼與按鍵配置頁一樣按十六進位讀取，最多 16 位元。「匯出 CSV」把清單寫入檔案。", A),
    ("p", "「匯入專案」把解碼得到的協定和清單中的鍵碼交給目前專案，這些鍵碼隨後顯示在按鍵配置頁的「鍵碼」清單中。"
          "解碼得到的協定與專案的協定不是同一類（標準協定或自訂協定）時，按鍵配置頁將重新開始："
          "匯入前先列出該頁將失去的內容（按鍵線、按鍵的鍵碼、指示燈、紅外線驅動），選「取消」則專案保持原樣。"
          "專案有未儲存的修改時，匯入前先詢問「目前專案有未儲存的修改。是否先儲存？」：選「是」則儲存並匯入，"
          "選「否」或「取消」則不匯入。鍵碼超出命令位元數時，程式詢問一次是否將這些鍵碼截短。"
          "匯入後的提示說明哪些內容已被取代。", A),
    ("h", "接收板", A),
    ("p", "將接收板插入 USB 連接埠。程式會發現接收板的插入或拔出並自動連線。"
          "「說明 > 關於」顯示程式、韌體框架和接收板韌體的版本。", A),
]


def _guide(blocks, brand, **values):
    """The blocks of one brand's guide, headings numbered in order and values put into the texts."""
    out, number = [], 0
    for style, text, scope in blocks:
        if scope not in (A, brand):
            continue
        text = text.format(**values) if values else text
        if style == "h":
            number += 1
            text = "%d. %s" % (number, text)
        out.append((style, text))
    return out


# The maker's user's guide in its three languages.
GUIDE = {language: _guide(blocks, M) for language, blocks in (("en", _EN), ("zh_CN", _ZH_CN), ("zh_TW", _ZH_TW))}


def partner_guide(chip, packages):
    """The partner program's user's guide: its ".lmirprj" projects, its general remotes (no LCD remote),
    its one language and its chip with the chip's packages."""
    return _guide(_ZH_CN, P, chip=chip, packages="、".join(packages))


KNOWLEDGE = {
    "en": [
        ("title", "Infrared Remote Controller Knowledge Base"),
        ("h", "1. How an IR remote sends a key"),
        ("p", "An IR remote switches an infrared LED on and off at a carrier frequency, usually 36 to 40 kHz "
              "(38 kHz is the most common). Bursts of carrier are called marks, the pauses between them spaces. "
              "The receiver in the appliance filters the carrier away and sees only the lengths of marks and "
              "spaces, from which it reads the bits of a frame."),
        ("h", "2. The parts of a frame"),
        ("p", "Lead code: a long mark and space that wake the receiver and mark the start of a frame. "
              "Data bits: each bit is a mark followed by a space; the lengths tell 0 from 1. "
              "Address (customer code): identifies the appliance. Command: identifies the key. "
              "Check bits: an inverted copy or a checksum that lets the receiver reject damaged frames. "
              "End code and repeat: a final mark, and a repeat frame sent while the key stays pressed."),
        ("h", "3. Common protocols"),
        ("p", "NEC: {lead_ms} ms lead mark, {space_ms} ms space; bits of a {mark} us mark with a {zero} us (0) or "
              "{one} us (1) space; {address}-bit address, its inverse, {command}-bit command and its inverse; "
              "repeat frame every {period} ms.".format(**NEC)),
        ("p", "RC5: Manchester coded, {half} us half bits at {freq} kHz; two start bits, a toggle bit that changes "
              "with every new key press, {address} address bits and {command} command bits.".format(**RC5)),
        ("p", "Air-conditioner remotes send the whole state (mode, temperature, fan, timer) in long frames of "
              "many bytes with a checksum, so every key press repeats all settings."),
        ("h", "4. Hardware"),
        ("p", "The MCU drives the IR LED through a transistor or its own high-current output. Keys are read "
              "as a matrix of rows and columns or as touch keys. LEDs show sending and low battery; an LCD "
              "remote drives its segment display from the MCU's COM and SEG pins."),
    ],
    "zh_CN": [
        ("title", "红外线(IR)遥控器理论知识库"),
        ("h", "1. 红外遥控器如何发送按键"),
        ("p", "红外遥控器以载波频率（通常为 36 至 40 kHz，最常见的是 38 kHz）开关红外发光二极管。"
              "有载波的时段称为“传号”，其间的间隔称为“空号”。电器中的接收头滤掉载波，只看到传号和空号的长度，"
              "并由此读出一帧数据的各个位。"),
        ("h", "2. 一帧数据的组成"),
        ("p", "引导码：较长的传号和空号，用于唤醒接收头并标志一帧的开始。数据位：每一位由一个传号和一个空号组成，"
              "由长度区分 0 和 1。地址码（用户码）：标识电器。命令码：标识按键。校验位：反码或校验和，"
              "使接收方能够丢弃损坏的数据帧。结束码与重复码：最后的传号，以及按住按键时发送的重复帧。"),
        ("h", "3. 常见协议"),
        ("p", "NEC：引导码为 {lead_ms} ms 传号和 {space_ms} ms 空号；每一位为 {mark} us 传号加 {zero} us（0）或 {one} us（1）空号；"
              "依次为 {address} 位地址、地址反码、{command} 位命令和命令反码；每 {period} ms 发送一次重复帧。".format(**NEC)),
        ("p", "RC5：曼彻斯特编码，{freq} kHz 载波下半位为 {half} us；两个起始位、每次新按键都会翻转的翻转位、"
              "{address} 位地址和 {command} 位命令。".format(**RC5)),
        ("p", "空调遥控器在由多个字节组成的长帧中发送全部状态（模式、温度、风速、定时）并附校验和，"
              "因此每按一次键都会重复发送全部设置。"),
        ("h", "4. 硬件"),
        ("p", "单片机通过三极管或自身的大电流输出口驱动红外发光二极管。按键以行列矩阵或触摸按键的方式读取。"
              "指示灯显示发送与低电量；LCD 遥控器由单片机的 COM 和 SEG 引脚驱动段码显示屏。"),
    ],
    "zh_TW": [
        ("title", "紅外線(IR)遙控器理論知識庫"),
        ("h", "1. 紅外線遙控器如何傳送按鍵"),
        ("p", "紅外線遙控器以載波頻率（通常為 36 至 40 kHz，最常見的是 38 kHz）開關紅外線發光二極體。"
              "有載波的時段稱為「傳號」，其間的間隔稱為「空號」。電器中的接收頭濾掉載波，只看到傳號和空號的長度，"
              "並由此讀出一幀資料的各個位元。"),
        ("h", "2. 一幀資料的組成"),
        ("p", "引導碼：較長的傳號和空號，用於喚醒接收頭並標示一幀的開始。資料位元：每一位元由一個傳號和一個空號組成，"
              "由長度區分 0 和 1。位址碼（客戶碼）：識別電器。命令碼：識別按鍵。檢查位元：反碼或檢查和，"
              "使接收方能夠丟棄損壞的資料幀。結束碼與重複碼：最後的傳號，以及按住按鍵時傳送的重複幀。"),
        ("h", "3. 常見協定"),
        ("p", "NEC：引導碼為 {lead_ms} ms 傳號和 {space_ms} ms 空號；每一位元為 {mark} us 傳號加 {zero} us（0）或 {one} us（1）空號；"
              "依序為 {address} 位元位址、位址反碼、{command} 位元命令和命令反碼；每 {period} ms 傳送一次重複幀。".format(**NEC)),
        ("p", "RC5：曼徹斯特編碼，{freq} kHz 載波下半位元為 {half} us；兩個起始位元、每次新按鍵都會翻轉的翻轉位元、"
              "{address} 位元位址和 {command} 位元命令。".format(**RC5)),
        ("p", "冷氣遙控器在由多個位元組組成的長幀中傳送全部狀態（模式、溫度、風速、定時）並附檢查和，"
              "因此每按一次鍵都會重複傳送全部設定。"),
        ("h", "4. 硬體"),
        ("p", "單晶片透過電晶體或自身的大電流輸出腳驅動紅外線發光二極體。按鍵以行列矩陣或觸控按鍵的方式讀取。"
              "指示燈顯示傳送與低電量；LCD 遙控器由單晶片的 COM 和 SEG 腳位驅動段碼顯示器。"),
    ],
}
