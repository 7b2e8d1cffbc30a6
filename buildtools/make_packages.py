#!/usr/bin/env python3
"""Writes the descriptions of the two UI packages the home screens are drawn from, with their layout art.

    python3 buildtools/make_packages.py [--assets DIR] [--out DIR] [--check]

Writes, under OUT (default: the assets/ folder next to this script's folder):

  Bundles/gameui/GamePackage_desc.json            package "GamePackage", id "xq784z4t"
  Bundles/gameui/ui_<name>.svg                    the layout art of the game package
  Resources/UIPackage/LoadingPackage_desc.json    package "LoadingPackage", id "xs3ir6ms"
  Resources/UIPackage/<name>.svg                  the loading screen's art

The components come from LAYOUT below, one block each: its item, size, controllers, children and
transitions in binding order. Every picture of the game bundle (a file in Bundles/gameui or an entry
its bundle.json lists) becomes an image item of the same name, so code can show it by name. A few
counts follow the tables in DIR/Resources/Jsons (the rows of the collection items, the colour
buttons of the decoration bar). Item ids the screens' code holds are written in LAYOUT; the other
ids are derived from the item's name, so the output depends on nothing but its input: the same
input gives the same bytes, and the output is committed. --check writes nothing and exits with 1 when
a file on disk differs from what the script writes, naming it.

LAYOUT, one line a statement:

  = Name id kind WxH [key=value ...]     a component (kind: component, button, progressBar, label)
  c name pages [selected]                a controller; pages a count or names joined by ","
  k name what rect [key=value ...]       a child; what: img:<picture>, movie:<clip>, text, loader,
                                         graph, list, group or @Component; rect x,y[,w,h] or "full"
  t name [preset] [key=value ...]        a transition (presets in TRANSITIONS)

Values are JSON where they parse as JSON, else text; "@Name" stands for the item's address and
items=<name> a designed list (Builder.List). show=ctrl:0,1 is a display gear; size=ctrl:0=w,h;1=w,h a
size gear; icon=ctrl:0=pic;1=pic an icon gear (pictures by name).
"""

import argparse
import hashlib
import json
import math
import re
import shlex
import sys
from pathlib import Path

GAME_ID = "xq784z4t"
LOADING_ID = "xs3ir6ms"
DESIGN = (1080, 1920)

# --- the layout of the two packages ------------------------------------------------------------------

LAYOUT_GAME = r"""
= CoinLiveFurniture jd8ce4 component 1080x150 opaque=false
c Type 2
k Lives @ResourceBtn 30,27 icon=@Lives
k FurnitureCoins @ResourceBtn 380,27 icon=@FurnitureCoins
k Coins @ResourceBtn 730,27 icon=@Coins
t CoinAdd pulse:Coins
t FlowerAdd pulse:FurnitureCoins

= ResourceBtn jd8ce8 button 320x96
c button up,down
k Bg img:ui_pill full
k title text 100,13,170,70 fontSize=36 color=#FFFFFF align=center verticalAlign=middle bold=true
k icon loader 0,0,96,96 fill=scale
k add img:ui_plus 266,23,50,50

= Lives jd8ce7 component 96x96
c free 2
k icon loader full url=ui_heart fill=scale
k num text 0,18,96,60 fontSize=34 color=#FFFFFF align=center verticalAlign=middle bold=true show=free:0
k n2 img:ui_infinity 18,28,60,40 show=free:1

= Coins jd8ce5 component 96x96
k EffectCom @EffectCom 0,0,96,96
k coinIcon img:金币标 full

= FurnitureCoins jd8ce6 component 96x96
k furniture img:家装币标 full
k EffectCom @EffectCom 0,0,96,96
t Create grow:furniture
t Turn spin:furniture

= GoldFlyCom ftnhi4 component 96x96
k GoldIcon img:金币标 full
k EffectCom @EffectCom 0,0,96,96
t Create grow:GoldIcon

= CoinClipCom ftnhi5 component 80x80
k EffectCom @EffectCom 0,0,80,80
k n7 movie:ui_coin_clip full
t Create grow:n7

= PropEffectCom it1jkr component 128x128
k RewardIcon loader full fill=scale
k EffectCom @EffectCom 14,14,100,100
t Create grow:RewardIcon

= TaskRewardCom nhzpk5 component 128x128
k RewardIcon loader full fill=scale
k EffectCom @EffectCom 14,14,100,100
t Create grow:RewardIcon

= EffectCom sskfg9 component 100x100 opaque=false
k n0 graph full shape=empty touchable=false

= CloseMaskCom t0o5jb component 1080x1920

= CloseBtn retw79 button 100x100
c button up,down
k icon loader full url=ui_close fill=scale

= CloseBigBtn b7lxfo button 120x120
c button up,down
k icon loader full url=ui_close fill=scale

= CommonTextBtnBig hox0cb button 420x130
c button up,down
k n5 graph full shape=rect fillColor=#FF43A047
k icon loader 20,25,80,80 fill=scale
k title text 100,20,300,90 fontSize=44 color=#FFFFFF align=center verticalAlign=middle bold=true

= CommonTextBtn hox09x button 320x110
c button up,down
k icon loader 15,20,70,70 fill=scale
k title text 90,15,215,80 fontSize=40 color=#FFFFFF align=center verticalAlign=middle bold=true

= CommonIconBtnBig t0o5jm button 130x130
c button up,down
k n5 graph full shape=ellipse fillColor=#FF1E88E5
k btn img:ui_round full
k icon loader 25,25,80,80 url=ui_back fill=scale

= NewMainButton t0o5j9 button 220x220
c button up,down
k n0 img:ui_round 30,0,160,160
k icon loader 50,20,120,120 fill=scale
k title text 0,160,220,60 fontSize=32 color=#3E2723 align=center verticalAlign=middle bold=true

= BuyBtn b7lxf7 button 260x100
c button up,down
k n0 img:ui_button_green full
k title text full fontSize=40 color=#FFFFFF align=center verticalAlign=middle bold=true

= CommonProgressBar b7lxfm progressBar 810x60 min=0 max=480 value=0
k n0 img:ui_bar_track full
k bar img:ui_bar_fill full

= CradCom oh19ov component 240x360
k n0 loader 0,0,240,320 fill=scale
k n1 text 0,320,240,40 fontSize=28 color=#3E2723 align=center verticalAlign=middle

= PlaceBtn hox070 button 160x160
c button up,down
k icon loader full fill=scale filter=color

= OKBtn hox072 button 140x140
c button up,down
k n1 img:ui_check full

= XBtn b7lxee button 140x140
c button up,down
k n0 img:ui_cross full

= EmptyButton t0o5js button 1080x600
c button up,down
k n3 graph full shape=empty

= MainUI sskffu component 1080x1920
c pageController place,main,daily,collection 1
c EffectCtrl 2
k PlacePageCom @PlacePageCom 0,0 show=pageController:0
k MainPageCom @MainPageCom 0,0 show=pageController:1
k CollectionPageCom @CollectionPageCom 0,0 show=pageController:3
k DailyPageCom @DailyPageCom 0,0 show=pageController:2
k MainEffectCom @MainEffectCom 0,0
k BarCom @CoinLiveFurniture 0,40
k SettingBtn @ButtonMainClose 945,210 show=pageController:1
t EnterMain fade:MainPageCom
t Bar slide:BarCom from=[0,40] to=[0,-160]
t PlaceAni fade:PlacePageCom
t DailyAni fade:DailyPageCom
t CollectAni fade:CollectionPageCom
t BarExit slide:BarCom from=[0,40] to=[0,-160]

= MainPageCom wgdm5k component 1080x1920 opaque=false
c LevelLock 4
k LevelBtn @PlaceLevelBtn 240,1380 show=LevelLock:0,1 data=ui_level
k PlaceBtn @NewColorButton 340,1150 show=LevelLock:0,1,3 data=ui_decorate
k CollectBtn @NewMainSmallButton 60,1640 show=LevelLock:0 data=ui_collection
k LevelBtnLow @PlaceLevelBtn 240,1600 show=LevelLock:2,3 data=ui_level
k n13 group 40,300,1000,480
k ActivityCom @ActivityButton 40,300 group=n13 show=LevelLock:0,1
k AdBtn @NoADBtn 60,610 group=n13
k ActivityBtn @PigbankBtn 840,300 group=n13 show=LevelLock:0,1
k DailyBtn @NewDailyBtn 840,1660 show=LevelLock:0 data=Daily
t EnterMain fade:

= NewColorButton l1zekc button 400x150
c button up,down
k n0 img:ui_button_orange full
k icon loader 20,25,100,100 url=家装币标 fill=scale
k title text 120,25,260,100 fontSize=44 color=#FFFFFF align=center verticalAlign=middle bold=true

= NewMainSmallButton t0o5ja button 200x200
c button up,down
k n0 img:ui_round 30,0,140,140
k icon loader 50,20,100,100 url=ui_album fill=scale
k title text 0,140,200,60 fontSize=30 color=#3E2723 align=center verticalAlign=middle bold=true

= ActivityButton l8ogmi button 240x260
c button up,down
c aniCtrl 2
k n3 img:ui_round 20,0,200,200
k RewardIcon loader 50,30,140,140 fill=scale
k ChestProgressBar @ChestProgressBar 10,210
k GoldIcon img:金币标 0,200,56,56
k ClockIcon img:ui_clock 184,0,56,56
k CountBack text 20,150,200,50 fontSize=28 color=#FFFFFF align=center verticalAlign=middle bold=true
k Pos loader 70,50,100,100 fill=scale
t t2 pulse:n3
t t3 pulse:RewardIcon

= ChestProgressBar ewcc80 progressBar 220x40 min=0 max=10 value=0
c down 2
k n0 img:ui_bar_track full
k bar img:ui_bar_fill full
k title text full fontSize=24 color=#FFFFFF align=center verticalAlign=middle

= NoADBtn hox06v button 160x160
c button up,down
k n0 img:去广告 full

= PigbankBtn hox06w button 200x220
c button up,down
k n0 img:ui_round 20,0,160,160
k n2 img:存钱罐 40,20,120,120
k n3 img:ui_dot 156,0,40,40
k title text 0,165,200,55 fontSize=28 color=#3E2723 align=center verticalAlign=middle bold=true

= NewDailyBtn l1zeka button 180x180
c button up,down
k n0 img:ui_calendar full

= MainEffectCom ftnhi2 component 1080x1920 opaque=false
k n2 graph full shape=empty touchable=false
k LevelBtn @PlaceLevelBtn 240,1380 visible=false data=ui_level
k Blocks @GoldFlyCom 40,500 visible=false
k Heart @Lives 57,67 visible=false
k Flower @FurnitureCoins 407,67 visible=false
k Coins @Coins 757,67 visible=false
k RewardIcon @TaskRewardCom 96,350 visible=false
k PropEffectCom @PropEffectCom 476,900 visible=false
k n8 graph 240,700,600,400 shape=empty touchable=false
k TaskPos graph 96,350,128,128 shape=empty touchable=false
t Enter fade:n2
t CoinAdd pulse:Coins
t FlowerAdd pulse:Flower
t BlockAdd pulse:Blocks

= ButtonMainClose mstyih button 110x110
c button up,down
k n0 img:ui_round full
k icon loader 15,15,80,80 url=ui_gear fill=scale

= HomeCollectButton t0o5jq button 300x300
c button up,down
c lock 2
k n3 img:ui_round full
k Back @CollectHomeCom 50,30
k Title text 0,235,300,60 fontSize=30 color=#3E2723 align=center verticalAlign=middle
k n6 img:ui_lock 110,90,80,80 show=lock:1
k Lock text 0,180,300,50 fontSize=26 color=#3E2723 align=center verticalAlign=middle show=lock:1
k n8 img:ui_star 240,0,60,60 show=lock:0

= CollectHomeCom mstyii component 200x200
k Back loader full fill=scale

= GoldProgressCom b7lxfn component 64x90
c Empty 2
k n12 img:ui_dot 12,0,40,40 icon=Empty:0=ui_dot;1=ui_dot_empty
k n13 text 0,44,64,46 fontSize=24 color=#3E2723 align=center verticalAlign=middle

= LightCom b7lxfq component 300x300 opaque=false
k n18 img:ui_light full
t Light spin:n18 duration=4 times=-1

= MainEffectItem ftnhi3 component 128x128
k content loader full fill=scale

= DailyPageCom wgdm5l component 1080x1920
k n29 graph full shape=rect fillColor=#FFFFF3E0
k DailyCom @MonthPageCom 0,200
t Open fade:DailyCom

= MonthPageCom d9nzft component 1080x1700
c dayCtrl start,video
k n11 img:ui_panel 40,0,1000,1440
k n31 img:ui_ribbon 190,10,700,120
k VideoBtn @VideoBtn 330,1470 show=dayCtrl:1
k StartBtn @DailyTextBtnBig 330,1470 show=dayCtrl:0 data=Play
k Title text 240,25,600,90 fontSize=44 color=#FFFFFF align=center verticalAlign=middle bold=true
k n20 text 75,160,130,50 text=M fontSize=30 color=#8D6E63 align=center verticalAlign=middle
k n21 text 205,160,130,50 text=T fontSize=30 color=#8D6E63 align=center verticalAlign=middle
k n22 text 335,160,130,50 text=W fontSize=30 color=#8D6E63 align=center verticalAlign=middle
k n23 text 465,160,130,50 text=T fontSize=30 color=#8D6E63 align=center verticalAlign=middle
k n24 text 595,160,130,50 text=F fontSize=30 color=#8D6E63 align=center verticalAlign=middle
k n25 text 725,160,130,50 text=S fontSize=30 color=#8D6E63 align=center verticalAlign=middle
k n26 text 855,160,130,50 text=S fontSize=30 color=#8D6E63 align=center verticalAlign=middle
k n28 group 75,160,910,50
k Progress @DailyProgressBar 90,1340
k ProgressCom1 @ProgressBtn0 165,1180
k ProgressCom2 @ProgressBtn1 390,1180
k ProgressCom3 @ProgressBtn2 615,1180
k ProgressCom4 @ProgressBtn3 840,1180
k n37 group 90,1180,900,220
k DayList list 75,215,910,900 layout=flowHorizontal lineGap=10 defaultItem=@DailyItemBtn selectionMode=single
k BackBtn @CommonIconBtnBig 40,1540
k Pre @DirBtn 70,20
k Next @DirBtn 910,20
t Open fade:n11

= VideoBtn jnb5hz button 420x130
c button up,down
k n5 graph full shape=rect fillColor=#FF8E24AA
k icon loader 20,25,80,80 url=ui_video fill=scale
k title text 100,20,240,90 fontSize=40 color=#FFFFFF align=center verticalAlign=middle bold=true
k n6 img:ui_play 340,35,60,60

= DirBtn hox05s button 100x100
c button up,down
c dir left,right
k icon img:ui_arrow_left full show=dir:0
k icon2 img:ui_arrow_right full show=dir:1

= DailyTextBtnBig nhzpk3 button 420x130
c button up,down
k n5 graph full shape=rect fillColor=#FF43A047
k icon loader 20,25,80,80 fill=scale
k title text 100,20,300,90 fontSize=44 color=#FFFFFF align=center verticalAlign=middle bold=true

= DailyProgressBar hox05t progressBar 900x60 min=0 max=28 value=0
c empty 2
k n0 img:ui_bar_track full
k bar img:ui_bar_fill full
k n6 img:ui_star 840,0,60,60 show=empty:0
k count text 0,0,840,60 fontSize=30 color=#FFFFFF align=center verticalAlign=middle bold=true

= ProgressBtn0 oh19nr button 120x160
c button up,down
c state locked,taken,ready
k n1 img:ui_round 0,0,120,120
k n2 img:ui_box1 10,10,100,100
k n3 img:ui_check 70,70,50,50 show=state:1
k Title text 0,120,120,40 fontSize=22 color=#3E2723 align=center verticalAlign=middle
t Loop pulse:n2 times=-1

= ProgressBtn1 oh19ns button 120x160
c button up,down
c state locked,taken,ready
k n1 img:ui_round 0,0,120,120
k n2 img:ui_box2 10,10,100,100
k n3 img:ui_check 70,70,50,50 show=state:1
k Title text 0,120,120,40 fontSize=22 color=#3E2723 align=center verticalAlign=middle
t Loop pulse:n2 times=-1

= ProgressBtn2 oh19nt button 120x160
c button up,down
c state locked,taken,ready
k n1 img:ui_round 0,0,120,120
k n2 img:ui_box3 10,10,100,100
k n3 img:ui_check 70,70,50,50 show=state:1
k Title text 0,120,120,40 fontSize=22 color=#3E2723 align=center verticalAlign=middle
t Loop pulse:n2 times=-1

= ProgressBtn3 oh19nq button 120x160
c button up,down
c state locked,taken,ready
k n1 img:ui_round 0,0,120,120
k n2 img:ui_box4 10,10,100,100
k n3 img:ui_check 70,70,50,50 show=state:1
k Title text 0,120,120,40 fontSize=22 color=#3E2723 align=center verticalAlign=middle
t Loop pulse:n2 times=-1

= DailyItemBtn hox05r button 130x140
c button up,down
c state 4
c empty day,blank
k n2 img:ui_day 5,5,120,120 show=empty:0
k title text 5,20,120,80 fontSize=40 color=#3E2723 align=center verticalAlign=middle show=state:0,1,2
k white text 5,20,120,80 fontSize=40 color=#FFFFFF align=center verticalAlign=middle show=state:3
k n4 img:ui_check 80,90,50,50 show=state:2

= DailyBoxUI oh19nu component 1080x1920
c state closed,card,get
c box 4
k n1 graph full shape=rect fillColor=#B3000000
k n15 img:ui_light 240,460,600,600 pivotX=0.5 pivotY=0.5
k n16 img:ui_light 290,510,500,500 pivotX=0.5 pivotY=0.5
k EffectCom @EffectCom 490,710
k CloseBoxCom @BoxAniCom 340,560 show=state:0
k n3 loader 390,1150,300,120 url=ui_ribbon fill=scale show=state:2
k n17 img:ui_ribbon 190,300,700,120
k Card @CradCom 420,580 show=state:1,2
k n6 loader 440,1000,200,80 url=ui_tag fill=scale show=state:2
k OkBtn @CommonTextBtnBig 330,1500 show=state:2 data=ui_ok
k n12 img:ui_star 900,300,100,100
k title text 190,315,700,90 fontSize=44 color=#FFFFFF align=center verticalAlign=middle bold=true data=ui_daily_box_title
t CardOutBox grow:Card duration=0.5
t BoxHide fade:CloseBoxCom from=1 to=0
t ShowGet fade:OkBtn
t OpenEffect pulse:n15
t Shake shake:CloseBoxCom

= BoxAniCom oh19pf component 400x400
c box 4
k CloseLight loader full url=ui_light fill=scale
k CloseBox loader 50,50,300,300 url=ui_box1 fill=scale icon=box:0=ui_box1;1=ui_box2;2=ui_box3;3=ui_box4
t Shake shake:CloseBox

= CollectionPageCom wgdm5m component 1080x1920
c collectCtrl journey,tiles,daily
k n19 graph full shape=rect fillColor=#FFFFF3E0
k n10 img:ui_panel 40,200,1000,1460
k BtnList list 90,230,900,120 layout=row selectionMode=single selectionController=collectCtrl items=tabs
k JourneyList list 60,380,960,1250 layout=column lineGap=20 scroll=vertical defaultItem=@JourneyItemCom show=collectCtrl:0
k TileList list 60,380,960,1250 layout=column lineGap=20 scroll=vertical defaultItem=@JourneyTileCom show=collectCtrl:1
k DailyList list 60,380,960,1250 layout=flowHorizontal scroll=vertical defaultItem=@DailyCollectCom show=collectCtrl:2
k n26 text 300,1700,480,100 fontSize=44 color=#3E2723 align=center verticalAlign=middle bold=true data=ui_collection
k BackBtn @CollectBackBtn 40,1690 data=ui_back
t CollectAni fade:n10

= CollectBackBtn t0o5jp button 240x130
c button up,down
k n0 img:ui_button_blue full
k title text 70,20,160,90 fontSize=36 color=#FFFFFF align=center verticalAlign=middle bold=true
k n2 img:ui_arrow_left 10,35,60,60

= JourneyItemCom hox05q component 960x%journeyHeight
c line %journeyLines
k LoadBack loader 0,0,960,%journeyHeight fill=scaleFree
k name text 30,20,900,70 fontSize=40 color=#3E2723 align=center verticalAlign=middle bold=true
k themeList list 60,100,840,%journeyListHeight layout=flowHorizontal columnGap=0 defaultItem=@ThemeBtn

= ThemeBtn hox05u button 280x290
c button up,down
c lock 2
k n0 img:ui_round 0,0,280,230
k icon loader 50,15,180,180 fill=scale
k lock img:ui_lock 190,10,80,80 show=lock:1
k n6 img:ui_tag 0,230,280,60
k title text 0,230,280,60 fontSize=28 color=#FFFFFF align=center verticalAlign=middle
k n7 img:ui_star 10,10,50,50 show=lock:0

= JourneyTileCom myj4li component 960x%tileHeight
c line %tileLines
k LoadBack loader 0,0,960,%tileHeight fill=scaleFree
k name text 30,20,900,70 fontSize=40 color=#3E2723 align=center verticalAlign=middle bold=true
k themeList list 30,100,900,%tileListHeight layout=flowHorizontal defaultItem=@TileCollectCom

= TileCollectCom hox05v component 180x180
c lock 2
k n2 img:ui_tile_bg full
k icon loader 22,22,136,136 fill=scale
k n4 img:ui_star 130,0,50,50 show=lock:0
k lock img:ui_lock 50,50,80,80 show=lock:1

= DailyCollectCom hox05x component 240x360
c lock 2
k n12 img:ui_card_back full show=lock:1
k n13 img:ui_card_frame full show=lock:0
k icon loader 0,0,240,320 fill=scale show=lock:0
k name text 0,320,240,40 fontSize=26 color=#3E2723 align=center verticalAlign=middle show=lock:0

= JourneyLastCom hox05w component 960x200
k LoadBack loader full fill=scaleFree
k name text 30,60,900,80 fontSize=40 color=#3E2723 align=center verticalAlign=middle

= CollectSubLeft hox05p button 300x120 mode=radio
c button up,down
k n4 img:ui_tab full
k title text 0,20,300,80 fontSize=36 color=#3E2723 align=center verticalAlign=middle bold=true

= CollectSubCenter hox0av button 300x120 mode=radio
c button up,down
k n4 img:ui_tab full
k title text 0,20,300,80 fontSize=36 color=#3E2723 align=center verticalAlign=middle bold=true
k n6 img:ui_dot 250,5,40,40 show=button:1

= CollectSubRight hox0au button 300x120 mode=radio
c button up,down
k n4 img:ui_tab full
k title text 0,20,300,80 fontSize=36 color=#3E2723 align=center verticalAlign=middle bold=true
k n5 img:ui_dot 250,5,40,40 show=button:1

= PlaceUI wgdm5b component 1080x1920
c finish 2
c Operate 2
k Pos graph 0,200,1080,1100 shape=rect fillColor=#FFFFF3E0 touchable=false
k Back loader 0,200,1080,1100 fill=scale
k effectCom @EffectCom 490,250
k PlaceBottomCom @PlaceBottomCom 0,1320 show=Operate:1
k FinishBtn @CommonTextBtnBig 330,1700 show=finish:1 data=ui_finish
k FlowerEffectCom @FlowerCostAniCom 440,900 visible=false
t OperateAni rise:PlaceBottomCom from=[0,1920] to=[0,1320]
t OpeateExit rise:PlaceBottomCom from=[0,1320] to=[0,1920]
t Finish grow:FinishBtn
t FinishExit fade:FinishBtn from=1 to=0
t t4 pulse:effectCom
t guideLoop pulse:FinishBtn times=-1

= PlaceBottomCom hox07v component 1080x600
c cost 2
k n22 graph full shape=rect fillColor=#F2FFF8E1
k Mask @EmptyButton 0,0
k n8 img:ui_ribbon 190,20,700,100
k Desc text 190,30,700,80 fontSize=40 color=#FFFFFF align=center verticalAlign=middle bold=true data=ui_place_desc
k n9 img:家装币标 770,440,70,70 show=cost:1
k Count text 850,440,120,70 fontSize=36 color=#3E2723 verticalAlign=middle show=cost:1
k Group group 770,440,200,70
k CloseBtn @XBtn 40,430
k OkBtn @OKBtn 900,430
k DecorationList list 90,200,900,180 layout=row columnGap=20 defaultItem=@DecorationItemBtn selectionMode=single items=colourButtons

= FlowerCostAniCom l8ogm5 component 200x100 opaque=false
k Com @FlowerCostCom 0,0
t Show rise:Com from=[0,0] to=[0,-80] duration=0.6

= FlowerCostCom l8ogm4 component 200x100
k n2 img:家装币标 0,10,80,80
k n3 text 90,10,110,80 fontSize=40 color=#FFFFFF verticalAlign=middle bold=true

= PlaceSavedUI myj4l2 component 1080x1920
c Operate 2
k Pos graph 0,200,1080,1100 shape=rect fillColor=#FFFFF3E0 touchable=false
k Back loader 0,200,1080,1100 fill=scale
k effectCom @EffectCom 490,250
k PlaceBottomCom @PlaceBottomCom 0,1320 show=Operate:1
k BackBtn @NewMainButton 40,1660 show=Operate:0 data=ui_back
t OperateAni rise:PlaceBottomCom from=[0,1920] to=[0,1320]
t OpeateExit rise:PlaceBottomCom from=[0,1320] to=[0,1920]
t EnterEffect fade:Back

= PlaceCollecUI hox07x component 1080x1920
k n6 graph full shape=rect fillColor=#B3000000
k n4 img:ui_light 190,460,700,700
k CollectCom @PlaceCollectedItemCom 240,610
k OkBtn @CommonTextBtnBig 330,1400 data=ui_ok
t Effect grow:CollectCom
t Loop spin:n4 duration=6 times=-1

= PlaceCollectedItemCom hox09w component 600x700
k n4 img:ui_panel full
k Back @CollectItemRewardCom 50,50
k Title text 50,580,500,90 fontSize=40 color=#3E2723 align=center verticalAlign=middle bold=true

= CollectItemRewardCom myj4l0 component 500x500
k n2 graph full shape=rect fillColor=#FFFFF3E0
k Back loader full fill=scale

= PlaceCollectedUI t0o5jf component 1080x1920
k n6 graph full shape=rect fillColor=#B3000000
k CollectCom @PlaceCollectItemCom 240,610
t Open open:CollectCom autoplay=true

= PlaceCollectItemCom t0o5jg component 600x700
k n2 img:ui_panel full
k Back @CollectItemShowCom 50,50
k Title text 50,580,500,90 fontSize=40 color=#3E2723 align=center verticalAlign=middle bold=true

= CollectItemShowCom myj4kz component 500x500
k Back loader full fill=scale

= ChangeDecUI myj4lu component 1080x1920 opaque=false
k Open movie:ui_sparkle_clip 340,760,400,400
k Close movie:ui_sparkle_clip 340,760,400,400 visible=false
t OpenAni change:Open

= GuideUI l8ogn7 component 1080x1920
c guidetype point,text
k black graph full shape=rect fillColor=#99000000
k n2 img:ui_hand 600,1000,160,160 show=guidetype:0
k n3 img:ui_panel 90,1400,900,320 show=guidetype:1
k n4 img:ui_star 110,1340,120,120 show=guidetype:1
k GuideDesc text 130,1440,820,240 fontSize=38 color=#3E2723 verticalAlign=middle show=guidetype:1
k guideBtn @ReplaceLabel 480,900
t t0 pulse:n2 times=-1
t PlaceGuide fade:n3

= ReplaceLabel hox073 button 120x120
c button up,down
c effect 2
k n1 graph full shape=ellipse fillColor=#80FFFFFF
k n0 img:ui_marker 20,20,80,80
k n2 graph 10,10,100,100 shape=ellipse fillColor=#40FFFFFF show=effect:1
k n3 graph 20,20,80,80 shape=ellipse fillColor=#40FFFFFF show=effect:1
k n4 graph 30,30,60,60 shape=ellipse fillColor=#40FFFFFF show=effect:1
t StartEffect pulse:n0
t SpreadEffect1 fade:n2 from=1 to=0
t SpreadEffect2 fade:n3 from=1 to=0
t SpreadEffect pulse:n1
t SpreadEffect3 fade:n4 from=1 to=0

= PlacePageCom wgdm5i component 1080x1920 opaque=false
c operate 2
c select room,album
k PlaceSelectPage @PlaceSelectPage 0,0 show=select:1
k BackBtn @NewMainButton 40,1660 show=select:0 data=ui_back
k CollectBtn @NewMainButton 820,1660 show=select:0 data=ui_album
t Operate fade:BackBtn

= PlaceSelectPage it1jkv component 1080x1920
k n1 graph full shape=rect fillColor=#E6FFF3E0
k EffectCom @EffectCom 490,230
k FinishBtn @CommonTextBtnBig 330,1560 data=ui_ok
k SelectList list 0,480,1080,920 layout=row columnGap=40 scroll=horizontal defaultItem=@PlaceItemButton
k Title text 190,320,700,100 fontSize=48 color=#3E2723 align=center verticalAlign=middle bold=true
t StartEffect fade:SelectList

= PlaceLevelBtn wgdm5j button 600x170
c button up,down
k n4 img:ui_button_green full
k title text 0,20,600,130 fontSize=56 color=#FFFFFF align=center verticalAlign=middle bold=true

= PointSelectBtn hox05y button 60x60
c button up,down
k n0 img:ui_dot_empty full
k n2 img:ui_dot full show=button:1

= PlaceItemButton it1jkx button 700x900
c button up,down
k PlaceCom @ItemCenterCom 0,0

= ItemCenterCom myj4l1 component 700x900
c place current,earlier
c finish room,done
k n3 img:ui_panel full
k PlaceGroup @HomeItemShowCom 50,50
k n7 img:ui_check 560,40,100,100 show=place:1
k n10 img:ui_ribbon 100,770,500,100 show=finish:1
k tip text 100,780,500,80 fontSize=36 color=#FFFFFF align=center verticalAlign=middle show=finish:1 data=ui_album_done
k lock img:ui_lock 300,350,100,100 show=finish:1

= HomeItemShowCom it1jky component 600x700
k Back loader full fill=scale

= DecorationItemBtn hox071 button 160x160 mode=radio
c button up,down
k n0 img:ui_round full
k Color img:ui_swatch 30,30,100,100

= ShopUI b7lxek component 1080x1920
c activity 2
k n2 graph full shape=rect fillColor=#FFFFF3E0
k BarCom @CoinLiveFurniture 0,40
k BackBtn @MainIconBtn 40,1760
k List list 40,220,1000,1510 layout=column lineGap=20 scroll=vertical defaultItem=@ShopGoldCom show=activity:0
k ActivityList list 40,420,1000,1310 layout=column lineGap=20 scroll=vertical defaultItem=@ShopPackageCom show=activity:1
k n32 @ActivityTimeCom 40,220 show=activity:1
t Open open:List autoplay=true

= ActivityTimeCom dg8bqo component 1000x180
k n32 img:ui_ribbon full
k n35 img:ui_clock 40,50,80,80
k n37 img:ui_star 880,50,80,80
k title text 140,20,720,70 fontSize=40 color=#FFFFFF align=center verticalAlign=middle bold=true data=ui_offer
k timedown text 140,95,720,60 fontSize=34 color=#FFFFFF align=center verticalAlign=middle

= MainIconBtn l1zek8 button 130x130
c button up,down
k n0 img:ui_back full

= ShopPackageCom b7lxf8 component 1000x480
c line 2
c activity 2
k n5 img:ui_panel full
k n8 img:ui_ribbon 0,0,1000,90
k n19 img:ui_tag 760,110,200,60 show=activity:1
k n12 img:ui_round 30,110,200,200
k icon loader 40,120,180,180 fill=scale
k n15 img:金币标 250,110,60,60
k ActivitygoldCount text 320,170,300,50 fontSize=30 color=#E65100 verticalAlign=middle show=activity:1
k Name text 50,10,900,70 fontSize=40 color=#FFFFFF align=center verticalAlign=middle bold=true
k List list 250,190,470,280 layout=flowHorizontal columnGap=10 defaultItem=@ShopItemCom
k Percent text 760,180,200,60 fontSize=32 color=#E65100 align=center verticalAlign=middle
k Price @BuyBtn 720,360
k goldCount text 320,110,300,60 fontSize=40 color=#3E2723 verticalAlign=middle bold=true

= ShopItemCom b7lxf6 component 110x140
k n6 img:ui_round 5,0,100,100
k icon loader 15,10,80,80 fill=scale
k n10 text 0,100,110,40 fontSize=26 color=#3E2723 align=center verticalAlign=middle

= ShopGoldCom b7lxfb component 1000x220
c activity 2
k n24 img:ui_panel full
k n27 img:ui_round 30,20,180,180
k truegoldCount text 240,30,400,70 fontSize=44 color=#3E2723 verticalAlign=middle bold=true
k Price @BuyBtn 710,60
k n28 img:ui_tag 240,120,200,60 show=activity:1
k goldCount text 240,120,400,70 fontSize=34 color=#8D6E63 verticalAlign=middle
k n30 img:金币标 640,40,60,60

= ADSCom b7lxfa component 1000x220
k n19 img:ui_panel full
k n21 img:去广告 30,20,180,180
k goldCount text 240,60,440,100 fontSize=40 color=#3E2723 verticalAlign=middle bold=true data=shop_remove_ads
k Price @BuyBtn 710,60

= PigBankUI b7lxfc component 1080x1920
k n18 graph full shape=rect fillColor=#B3000000
k CloseMask @CloseMaskCom 0,0
k PigMainUI @PigBankMainCom 90,460
t Open open:PigMainUI autoplay=true
t CloseTr close:PigMainUI

= PigBankMainCom b7lxfp component 900x1000
c open 2
k n1 img:ui_panel full
k n4 img:ui_ribbon 100,20,700,110
k n7 img:ui_light 250,140,400,400
k effect @EffectCom 400,290
k n5 img:存钱罐 300,190,300,300
k n8 img:金币标 300,560,70,70
k n9 img:ui_lock 560,400,100,100 show=open:1
k CurCount text 380,560,300,70 fontSize=44 color=#3E2723 verticalAlign=middle bold=true
k Desc text 60,640,780,100 fontSize=32 color=#3E2723 align=center verticalAlign=middle
k Progress @CommonProgressBar 45,770
k ProgressList list 13,740,874,90 layout=row columnGap=26 items=marks touchable=false
k Title text 100,30,700,90 fontSize=48 color=#FFFFFF align=center verticalAlign=middle bold=true data=ui_piggy_bank
k closeButton @CloseBigBtn 770,10
k BuyBtn @CommonTextBtn 290,870
k n26 @EffectCom 400,875
k n6 img:ui_star 40,40,80,80
t Light pulse:n7 times=-1

= LivesBuyingWin sskfg7 component 1080x1920
k n20 graph full shape=rect fillColor=#B3000000
k CloseMask @CloseMaskCom 0,0
k Main @LivesBuyingWinCom 90,560
t Open open:Main autoplay=true
t CloseTr close:Main

= LivesBuyingWinCom sskfg8 component 900x800
k Bg img:ui_panel full
k Bg2 img:ui_card_frame 50,130,800,360
k Light img:ui_light 300,140,300,300
k Title text 100,30,700,90 fontSize=48 color=#3E2723 align=center verticalAlign=middle bold=true data=ui_lives_title
k LiveIcon img:ui_heart 350,190,200,200
k Bg3 img:ui_tag 250,510,400,80
k clockIcon img:ui_clock 260,520,60,60
k LivesNum text 350,250,200,80 fontSize=56 color=#FFFFFF align=center verticalAlign=middle bold=true
k Concern @ConcernBtn 240,620 data=ui_refill
k TxtTip text 50,420,800,80 fontSize=32 color=#3E2723 align=center verticalAlign=middle data=ui_lives_tip
k TxtTime text 330,515,310,70 fontSize=36 color=#FFFFFF align=center verticalAlign=middle
k close @CloseBtn 790,10

= ConcernBtn retw7c button 420x140
c button up,down
k btnIcon img:ui_button_green full
k title text 20,20,240,100 fontSize=40 color=#FFFFFF align=center verticalAlign=middle bold=true
k icon loader 270,35,70,70 url=金币标 fill=scale
k quantity text 340,35,75,70 fontSize=36 color=#FFFFFF verticalAlign=middle bold=true
k Group group 270,35,145,70

= SettingWin retw7h component 1080x1920
k n18 graph full shape=rect fillColor=#B3000000
k CloseMask @CloseMaskCom 0,0
k SettingCom @SettingCom 90,360
t Open open:SettingCom autoplay=true
t CloseTr close:SettingCom

= SettingCom sskfg6 component 900x1200
c page main,language
c platform other,store
k Bg img:ui_panel full
k Title text 100,30,700,90 fontSize=48 color=#3E2723 align=center verticalAlign=middle bold=true data=ui_settings
k TitleLang text 100,760,700,70 fontSize=36 color=#3E2723 align=center verticalAlign=middle data=语言标题
k back @CloseBtn 10,10 visible=false
k musicBtn @SlideBtn 600,150
k soundBtn @SlideBtn 600,265
k vibrationBtn @SlideBtn 600,380
k MusicIcon img:ui_music 80,150,90,90
k MusicTxt text 190,150,380,90 fontSize=40 color=#3E2723 verticalAlign=middle data=ui_music
k SoundIcon img:ui_sound 80,265,90,90
k SoundTxt text 190,265,380,90 fontSize=40 color=#3E2723 verticalAlign=middle data=ui_sound
k VibrationIcon img:ui_vibration 80,380,90,90
k VibrationTxt text 190,380,380,90 fontSize=40 color=#3E2723 verticalAlign=middle data=ui_vibration
k privacyPolicy @BlueConcernBtn 80,1070 data=ui_privacy
k termOfService @BlueConcernBtn 460,1070 data=ui_terms
k close @CloseBtn 790,10
k recoveryBtn @SettingArrowBtn 80,500 show=platform:1 data=ui_restore
k langBtn @SettingArrowBtn 80,630 data=语言标题
k n27 group 80,150,740,320
k n33 list 100,850,700,120 layout=row columnGap=20 selectionMode=single defaultItem=@SettingLangButton

= SlideBtn retw7p button 220x90 mode=check
c button off,on
k n0 img:ui_switch_off full
k n1 img:ui_switch_on full show=button:1
k n4 text 20,10,100,70 fontSize=30 color=#FFFFFF align=center verticalAlign=middle bold=true show=button:1 data=ui_on
k n2 text 100,10,110,70 fontSize=30 color=#FFFFFF align=center verticalAlign=middle bold=true show=button:0 data=ui_off

= BlueConcernBtn retw7q button 360x80
c button up,down
k title text full fontSize=32 color=#1E88E5 align=center verticalAlign=middle

= SettingArrowBtn oh19p7 button 740x110
c button up,down
c lang 2
k icon loader 10,15,80,80 fill=scale
k title text 110,10,400,90 fontSize=40 color=#3E2723 verticalAlign=middle
k n5 img:ui_arrow_right 660,25,60,60
k Lang loader 520,15,120,80 fill=scale data=国旗

= TipsWin retw75 label 1080x1920
k n20 graph full shape=rect fillColor=#B3000000
k CloseMask @CloseMaskCom 0,0
k MainCom @TipsWinCom 140,610
t Open open:MainCom autoplay=true
t CloseTr close:MainCom

= TipsWinCom sskfg4 component 800x700
k Bg img:ui_panel full
k icon loader 300,140,200,200 url=家装币标 fill=scale
k closeButton @CloseBtn 690,10
k levelBtn @CommonTextBtnBig 190,540 data=ui_play_level
k title text 100,30,600,90 fontSize=48 color=#3E2723 align=center verticalAlign=middle bold=true data=ui_tips_title
k Title text 60,370,680,140 fontSize=34 color=#3E2723 align=center verticalAlign=middle data=家装币不足

= ChestProgressPopUI hox0a3 component 1080x1920
k n0 graph full shape=rect fillColor=#B3000000
k CloseMask @CloseMaskCom 0,0
k MainCom @ChestProgressPopCom 90,510
t Open open:MainCom autoplay=true
t CloseTr close:MainCom

= ChestProgressPopCom sskfg2 component 900x900
k Bg img:ui_panel full
k n23 img:ui_light 250,120,400,400
k icon loader 300,170,300,300 url=ui_box1 fill=scale
k n30 @ChestProgressPopBar 100,560
k closeButton @CloseBtn 790,10
k levelBtn @CommonTextBtnBig 240,740 data=ui_play_level
k title text 100,30,700,90 fontSize=48 color=#3E2723 align=center verticalAlign=middle bold=true data=ui_chest_title
k Title text 60,640,780,80 fontSize=32 color=#3E2723 align=center verticalAlign=middle data=ui_chest_tip
k ClockIcon img:ui_clock 100,480,60,60
k Time text 170,480,300,60 fontSize=34 color=#3E2723 verticalAlign=middle
k GoldIcon img:金币标 30,560,60,60
k Pos loader 640,430,100,100 fill=scale
k Count text 740,440,130,80 fontSize=40 color=#3E2723 verticalAlign=middle bold=true

= ChestProgressPopBar l8ogmq progressBar 700x60 min=0 max=10 value=0
k n0 img:ui_bar_track full
k bar img:ui_bar_fill full
k title text full fontSize=30 color=#FFFFFF align=center verticalAlign=middle bold=true

= OpenBoxUI sskfgk component 1080x1920
k n4 img:ui_panel 140,610,800,700
k PosImg graph 440,760,200,200 shape=empty touchable=false
k Icon0 loader 440,760,200,200 fill=scale
k Icon loader 440,760,200,200 fill=scale
k n8 img:ui_tag 390,1000,300,80
k Count text 390,1000,300,80 fontSize=44 color=#FFFFFF align=center verticalAlign=middle bold=true
k OkBtn @CommonTextBtnBig 330,1130 data=ui_claim
k GoldIcon img:金币标 180,650,80,80
k RewardIcon loader 820,650,80,80 fill=scale
t Show grow:Icon
t Loop pulse:n4 times=-1
t Close fade:n4 from=1 to=0

= TipUI rwmt56 component 1080x1920 opaque=false
k List list 40,300,1000,900 layout=column lineGap=10 defaultItem=@TipItemCom touchable=false

= WaitUI oh19p0 component 1080x1920
k n1 graph full shape=rect fillColor=#80000000
k n0 img:ui_spinner 440,860,200,200 pivotX=0.5 pivotY=0.5
t Loop spin:n0 duration=1 times=-1 autoplay=true
t OpenEffect fade:n1 autoplay=true

= ChangeSceneUI hox0dv component 1080x1920
k n3 img:ui_cover 0,0,1080,960
k n4 img:ui_cover 0,960,1080,960
k n0 img:ui_flower_big 340,660,400,400
k Tip text 90,1500,900,200 fontSize=40 color=#FFFFFF align=center verticalAlign=middle
t SceneChange reveal:n0,Tip
t ChangeEnd fade:n0 from=1 to=0

= FlowerCom1 ftnhi8 component 180x180
k n1 img:ui_flower_tile full
k n2 img:ui_flower1 30,30,120,120
t Open grow:n2

= FlowerCom2 ftnhi7 component 180x180
k n1 img:ui_flower_tile full
k n2 img:ui_flower2 30,30,120,120
t Open grow:n2

= FlowerCom3 ftnhi6 component 180x180
k n1 img:ui_flower_tile full
k n2 img:ui_flower3 30,30,120,120
t Open grow:n2

= FlowerCom4 hox0e1 component 180x180
k n1 img:ui_flower_tile full
k n2 img:ui_flower4 30,30,120,120
t Open grow:n2

= ChestProgressCloseBtn hjjcg0 button 100x100
c button up,down
k n0 img:ui_round full
k n1 img:ui_cross 20,20,60,60

= ChestProgressLevelBtn hjjcg1 button 400x120
c button up,down
k n0 img:ui_button_green full
k title text full fontSize=40 color=#FFFFFF align=center verticalAlign=middle bold=true

= SettingLangButton oh19pe button 220x120 mode=radio
c button up,down
k icon loader 10,25,100,70 fill=scale
k MusicTxt text 110,20,110,80 fontSize=24 color=#3E2723 align=center verticalAlign=middle
k n5 img:ui_check 175,0,45,45 show=button:1
k n6 img:ui_underline 0,108,220,12 show=button:1

= TipItemCom rwmt55 component 1000x160
c mode line,wrap
k n5 img:ui_toast 100,10,800,110 show=mode:0
k TipContent1 text 125,40 fontSize=40 color=#FFFFFF show=mode:0
k n6 img:ui_toast 0,0,1000,160 show=mode:1
k TipContent2 text 50,20,900,120 autoSize=height fontSize=40 color=#FFFFFF align=center show=mode:1
t Enter toast
"""

LAYOUT_LOADING = r"""
= LoadingUI 9dt79 component 1080x1920
k BGLoader loader full url=loading_bg fill=scaleFree
k n6 img:loading_logo 240,520,600,400
k Progress @ProgressBar1 140,1500
t LateClose fade: from=1 to=0

= ProgressBar1 sskfe progressBar 800x70 min=0 max=100 value=0
k n0 img:loading_track full
k bar img:loading_fill full
k title text full fontSize=34 color=#FFFFFF align=center verticalAlign=middle bold=true

= BGEffectCom mstyf component 1080x1920 opaque=false
k n0 graph full shape=empty touchable=false
"""

# --- transitions ----------------------------------------------------------------------------------------

def Transition(preset, target, options):
    """One transition's timeline from a preset name and its target (a child's name; empty: the component)."""
    duration = float(options.pop("duration", 0.3))
    items = []
    labels = []
    if preset == "fade":
        items.append(Tween(0, target, "alpha", duration, options.pop("from", 0), options.pop("to", 1)))
    elif preset in ("grow", "open"):
        if preset == "open":
            items.append(Tween(0, target, "alpha", duration, 0, 1))
        items.append(Tween(0, target, "scale", duration, [0.6, 0.6] if preset == "grow" else [0.85, 0.85], [1, 1],
                           "OutBack"))
    elif preset == "close":
        items.append(Tween(0, target, "alpha", 0.25, 1, 0))
        items.append(Tween(0, target, "scale", 0.25, [1, 1], [0.85, 0.85], "InQuad"))
    elif preset == "pulse":
        items.append(Tween(0, target, "scale", duration / 2, [1, 1], [1.1, 1.1]))
        items.append(Tween(duration / 2, target, "scale", duration / 2, [1.1, 1.1], [1, 1]))
    elif preset == "spin":
        items.append(Tween(0, target, "rotation", duration, 0, 360, "Linear"))
    elif preset == "shake":
        for step, angle in enumerate((-8, 8, -8, 0)):
            items.append(Tween(step * 0.1, target, "rotation", 0.1, 0 if step == 0 else -angle, angle, "Linear"))
    elif preset in ("slide", "rise"):
        items.append(Tween(0, target, "position", duration, options.pop("from"), options.pop("to")))
    elif preset == "reveal":
        for name in target.split(","):
            items.append(Tween(0, name, "alpha", duration, 0, 1))
    elif preset == "change":
        items.append(Tween(0, target, "alpha", 0.3, 0, 1))
        items.append(Tween(0.3, target, "alpha", 0.3, 1, 0))
        labels.append({"name": "Change", "time": 0.3})
    elif preset == "toast":
        # A toast line stays busy for the whole two seconds.
        items.append(Tween(0, "", "alpha", 0.2, 0, 1))
        items.append(Tween(1.7, "", "alpha", 0.3, 1, 0))
    else:
        raise ValueError("unknown transition preset " + preset)
    out = {}
    if options.pop("autoplay", False):
        out["autoplay"] = True
    if "times" in options:
        out["times"] = options.pop("times")
    if options:
        raise ValueError("unknown transition options " + ", ".join(options))
    if labels:
        out["labels"] = labels
    out["items"] = items
    return out


def Tween(time, target, prop, duration, start, end, ease=None):
    item = {"time": round(time, 3), "target": target, "property": prop, "duration": round(duration, 3),
            "from": start, "to": end}
    if ease:
        item["ease"] = ease
    return item

# --- the layout art ---------------------------------------------------------------------------------------

def Rounded(w, h, r, fill, stroke=None, inner=None):
    parts = ['<rect x="2" y="2" width="%d" height="%d" rx="%d" fill="%s"%s/>'
             % (w - 4, h - 4, r, fill, ' stroke="%s" stroke-width="4"' % stroke if stroke else "")]
    if inner:
        parts.append('<rect x="10" y="10" width="%d" height="%d" rx="%d" fill="%s"/>' % (w - 20, h / 2 - 10, r, inner))
    return w, h, "".join(parts)


def Circle(size, fill, stroke=None, extra=""):
    c = size / 2
    return size, size, '<circle cx="%g" cy="%g" r="%g" fill="%s"%s/>%s' % (
        c, c, c - 4, fill, ' stroke="%s" stroke-width="5"' % stroke if stroke else "", extra)


def Polygon(size, points, fill, stroke="#5D4037"):
    text = " ".join("%g,%g" % (x * size, y * size) for x, y in points)
    return size, size, '<polygon points="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
        text, fill, stroke)


def Star(size, fill):
    points = []
    for i in range(10):
        radius = 0.46 if i % 2 == 0 else 0.2
        angle = math.pi / 2 + i * math.pi / 5
        points.append((0.5 + radius * math.cos(angle), 0.5 - radius * math.sin(angle)))
    return Polygon(size, points, fill)


def Flower(size, petal, heart):
    parts = []
    for i in range(6):
        angle = i * math.pi / 3
        parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (
            size / 2 + size * 0.24 * math.cos(angle), size / 2 + size * 0.24 * math.sin(angle), size * 0.17, petal))
    parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (size / 2, size / 2, size * 0.14, heart))
    return size, size, "".join(parts)


def Box(fill):
    return 128, 128, ('<rect x="14" y="44" width="100" height="72" rx="8" fill="%s" stroke="#5D4037" stroke-width="4"/>'
                      '<rect x="8" y="28" width="112" height="26" rx="6" fill="%s" stroke="#5D4037" stroke-width="4"/>'
                      '<rect x="56" y="28" width="16" height="88" fill="#FFD54F"/>' % (fill, fill))


GAME_ART = {
    "ui_panel": Rounded(200, 200, 36, "#FFF8E1", "#8D6E63"),
    "ui_card_frame": Rounded(200, 200, 24, "#FFFFFF", "#BCAAA4"),
    "ui_card_back": Rounded(240, 360, 24, "#7E57C2", "#4527A0", "#9575CD"),
    "ui_ribbon": Rounded(700, 120, 30, "#E53935", "#B71C1C", "#EF5350"),
    "ui_tag": Rounded(200, 60, 28, "#FB8C00", "#E65100"),
    "ui_tab": Rounded(300, 120, 30, "#FFE0B2", "#8D6E63"),
    "ui_toast": Rounded(800, 110, 50, "#CC3E2723"),
    "ui_pill": Rounded(320, 96, 46, "#6D4C41", "#3E2723"),
    "ui_button_green": Rounded(260, 100, 40, "#43A047", "#1B5E20", "#66BB6A"),
    "ui_button_blue": Rounded(240, 130, 40, "#1E88E5", "#0D47A1", "#42A5F5"),
    "ui_button_orange": Rounded(400, 150, 50, "#FB8C00", "#E65100", "#FFA726"),
    "ui_bar_track": Rounded(400, 60, 28, "#5D4037"),
    "ui_bar_fill": Rounded(400, 60, 28, "#7CB342", None, "#9CCC65"),
    "ui_switch_off": Rounded(220, 90, 44, "#9E9E9E", "#616161"),
    "ui_switch_on": Rounded(220, 90, 44, "#43A047", "#1B5E20"),
    "ui_underline": Rounded(220, 12, 6, "#FB8C00"),
    "ui_round": Circle(160, "#FFE0B2", "#8D6E63"),
    "ui_day": Rounded(120, 120, 20, "#FFE0B2", "#BCAAA4"),
    "ui_tile_bg": Rounded(180, 180, 24, "#FFF3E0", "#BCAAA4"),
    "ui_dot": Circle(40, "#E53935", "#FFFFFF"),
    "ui_dot_empty": Circle(40, "#BDBDBD", "#FFFFFF"),
    "ui_swatch": Circle(100, "#FFFFFF", "#8D6E63"),
    "ui_marker": Circle(80, "#FFCA28", "#FFFFFF", '<circle cx="40" cy="40" r="12" fill="#FFFFFF"/>'),
    "ui_close": Circle(100, "#E53935", "#FFFFFF",
                       '<path d="M32 32 L68 68 M68 32 L32 68" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round"/>'),
    "ui_cross": Circle(140, "#E53935", "#FFFFFF",
                       '<path d="M45 45 L95 95 M95 45 L45 95" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>'),
    "ui_check": Circle(140, "#43A047", "#FFFFFF",
                       '<path d="M38 72 L62 96 L104 48" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>'),
    "ui_plus": Circle(50, "#43A047", "#FFFFFF",
                      '<path d="M25 13 L25 37 M13 25 L37 25" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'),
    "ui_back": Circle(130, "#1E88E5", "#FFFFFF", '<polygon points="78,32 40,65 78,98" fill="#FFFFFF"/>'),
    "ui_arrow_left": Polygon(100, [(0.7, 0.15), (0.25, 0.5), (0.7, 0.85)], "#FB8C00"),
    "ui_arrow_right": Polygon(100, [(0.3, 0.15), (0.75, 0.5), (0.3, 0.85)], "#FB8C00"),
    "ui_play": Polygon(60, [(0.25, 0.15), (0.85, 0.5), (0.25, 0.85)], "#FFFFFF", "#FFFFFF"),
    "ui_video": Rounded(80, 80, 16, "#FFFFFF", None),
    "ui_star": Star(100, "#FFCA28"),
    "ui_heart": Polygon(96, [(0.5, 0.9), (0.1, 0.5), (0.12, 0.22), (0.32, 0.12), (0.5, 0.28), (0.68, 0.12),
                             (0.88, 0.22), (0.9, 0.5)], "#E53935", "#FFFFFF"),
    "ui_infinity": Rounded(60, 40, 18, "#FFFFFF"),
    "ui_lock": Rounded(80, 80, 14, "#78909C", "#37474F", "#90A4AE"),
    "ui_clock": Circle(60, "#FFFFFF", "#5D4037", '<path d="M30 14 L30 30 L42 38" fill="none" stroke="#5D4037" stroke-width="5"/>'),
    "ui_calendar": Rounded(180, 180, 30, "#FFFFFF", "#E53935", "#E53935"),
    "ui_album": Rounded(100, 100, 14, "#8D6E63", "#3E2723", "#FFE0B2"),
    "ui_gear": Flower(80, "#78909C", "#ECEFF1"),
    "ui_music": Circle(90, "#7E57C2", "#FFFFFF"),
    "ui_sound": Circle(90, "#26A69A", "#FFFFFF"),
    "ui_vibration": Circle(90, "#EF6C00", "#FFFFFF"),
    "ui_light": Circle(300, "#66FFF59D"),
    "ui_hand": Polygon(160, [(0.3, 0.1), (0.45, 0.1), (0.45, 0.45), (0.85, 0.55), (0.8, 0.9), (0.35, 0.9),
                             (0.2, 0.6), (0.3, 0.55)], "#FFCCBC"),
    "ui_spinner": Flower(200, "#FFFFFF", "#FFCA28"),
    "ui_cover": Rounded(1080, 960, 0, "#FFF3E0"),
    "ui_flower_big": Flower(400, "#F48FB1", "#FFCA28"),
    "ui_flower_tile": Rounded(180, 180, 20, "#A5D6A7", "#66BB6A"),
    "ui_flower1": Flower(120, "#F48FB1", "#FFCA28"),
    "ui_flower2": Flower(120, "#CE93D8", "#FFCA28"),
    "ui_flower3": Flower(120, "#90CAF9", "#FFCA28"),
    "ui_flower4": Flower(120, "#FFF59D", "#FB8C00"),
    "ui_box1": Box("#A1887F"),
    "ui_box2": Box("#64B5F6"),
    "ui_box3": Box("#BA68C8"),
    "ui_box4": Box("#FFB300"),
    "ui_coin_a": Circle(80, "#FFCA28", "#F57F17"),
    "ui_coin_b": Rounded(80, 80, 30, "#FFCA28", "#F57F17"),
    "ui_spark_a": Star(100, "#FFF59D"),
    "ui_spark_b": Star(100, "#FFCA28"),
}

# Movie clips of the game package: frames (art names) and the seconds a frame shows.
GAME_CLIPS = {
    "ui_coin_clip": (["ui_coin_a", "ui_coin_b"], 0.1),
    "ui_sparkle_clip": (["ui_spark_a", "ui_spark_b"], 0.15),
}

LOADING_ART = {
    "loading_bg": Rounded(1080, 1920, 0, "#FFE0B2"),
    "loading_logo": Flower(400, "#F48FB1", "#FFCA28"),
    "loading_track": Rounded(800, 70, 34, "#5D4037"),
    "loading_fill": Rounded(800, 70, 34, "#7CB342", None, "#9CCC65"),
}


def Svg(art):
    w, h, body = art
    # SVG takes no alpha in a colour: "#AARRGGBB" becomes a colour and an opacity.
    body = re.sub(r'fill="#([0-9A-F]{2})([0-9A-F]{6})"',
                  lambda m: 'fill="#%s" fill-opacity="%.2f"' % (m.group(2), int(m.group(1), 16) / 255), body)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (w, h, w, h, body))

# --- building the descriptions ---------------------------------------------------------------------------

def Fail(message):
    sys.exit("make_packages: " + message)


def Rows(assets, table):
    path = assets / "Resources" / "Jsons" / (table + ".json")
    try:
        return json.loads(path.read_text(encoding="utf-8"))["data"]
    except (OSError, ValueError, KeyError) as error:
        Fail("cannot read %s: %s" % (path, error))


def Counts(assets):
    """Numbers the layout takes from the tables."""
    themes = {}
    for row in Rows(assets, "JourneyConfig"):
        if row.get("rewardThemeId", 0) > 0:
            themes[row["group"]] = themes.get(row["group"], 0) + 1
    kinds = {}
    for row in Rows(assets, "TileGroupConfig"):
        kinds[row["group"]] = kinds.get(row["group"], 0) + 1
    journey = max(2, max(math.ceil(n / 3) for n in themes.values()))
    tiles = max(2, max(math.ceil(n / 5) for n in kinds.values()))
    colours = max(len(row.get("color", [])) for row in Rows(assets, "DecorationPosConfig"))
    return {
        "journeyLines": str(journey), "journeyListHeight": str(journey * 290),
        "journeyHeight": str(120 + journey * 290),
        "tileLines": str(tiles), "tileListHeight": str(tiles * 180), "tileHeight": str(120 + tiles * 180),
        "colours": colours,
    }


def ItemId(name, length, taken):
    """A stable id for an item the code does not address, from its name."""
    digest = int(hashlib.sha1(name.encode("utf-8")).hexdigest(), 16)
    alphabet = "0123456789abcdefghijklmnopqrstuvwxyz"
    while True:
        text = ""
        value = digest
        for _ in range(length):
            value, digit = divmod(value, 36)
            text += alphabet[digit]
        if text not in taken:
            return text
        digest += 1


def Value(text):
    try:
        return json.loads(text)
    except ValueError:
        return text


class Builder:
    def __init__(self, package, package_id, id_length, layout, art, clips, pictures, counts):
        self.package = package
        self.package_id = package_id
        self.id_length = id_length
        self.counts = counts
        self.components = []  # (name, item) in layout order
        self.by_name = {}
        self.items_by_name = {}
        self.Parse(layout)
        taken = {item["id"] for _, item in self.components}
        self.images = []
        for name, (file, size) in sorted(pictures.items()):
            self.images.append({"id": "", "name": name, "type": "image", "width": size[0], "height": size[1],
                                "file": file})
        for name in sorted(art):
            w, h, _ = art[name]
            self.images.append({"id": "", "name": name, "type": "image", "width": w, "height": h,
                                "file": name + ".svg"})
        self.clips = []
        for name, (frames, interval) in sorted(clips.items()):
            w, h, _ = art[frames[0]]
            self.clips.append({"id": "", "name": name, "type": "movieclip", "width": w, "height": h,
                               "frames": [frame + ".svg" for frame in frames], "interval": interval})
        for item in self.images + self.clips:
            item["id"] = ItemId(self.package + "/" + item["name"], id_length, taken)
            taken.add(item["id"])
            self.items_by_name[item["name"]] = item
        for name, item in self.components:
            self.items_by_name[name] = item

    def Address(self, name):
        item = self.items_by_name.get(name)
        if item is None:
            Fail("%s: no item named %s" % (self.package, name))
        return "ui://" + self.package_id + item["id"]

    def Expand(self, text):
        return re.sub(r"%(\w+)", lambda m: str(self.counts[m.group(1)]) if m.group(1) in self.counts else m.group(0),
                      text)

    def Parse(self, layout):
        current = None
        self.pending = []
        for number, raw in enumerate(layout.splitlines(), 1):
            line = self.Expand(raw.strip())
            if not line:
                continue
            words = shlex.split(line)
            if words[0] == "=":
                name, item_id, kind, size = words[1:5]
                if len(item_id) != self.id_length:
                    Fail("%s line %d: id %s is not %d characters" % (self.package, number, item_id, self.id_length))
                w, h = (int(v) for v in size.split("x"))
                item = {"id": item_id, "name": name, "type": "component", "width": w, "height": h}
                if kind != "component":
                    item["extension"] = kind
                settings = {}
                for option in words[5:]:
                    key, value = option.split("=", 1)
                    if key in ("opaque", "clip"):
                        item[key] = Value(value)
                    else:
                        settings[key] = Value(value)
                if settings:
                    item["settings"] = settings
                item["bind"] = True
                current = {"item": item, "controllers": [], "children": [], "transitions": []}
                self.components.append((name, item))
                self.by_name[name] = current
                self.pending.append(current)
            elif words[0] == "c":
                pages = words[2]
                names = [str(i) for i in range(int(pages))] if pages.isdigit() else pages.split(",")
                controller = {"name": words[1], "pages": names}
                if len(words) > 3:
                    controller["selected"] = int(words[3])
                current["controllers"].append(controller)
            elif words[0] == "k":
                current["children"].append((number, words[1:]))
            elif words[0] == "t":
                current["transitions"].append((number, words[1:]))
            else:
                Fail("%s line %d: cannot read %r" % (self.package, number, raw))

    def Child(self, component, number, words):
        name, what, rect = words[0], words[1], words[2]
        item = component["item"]
        child = {"name": name}
        if what.startswith("img:"):
            child["kind"] = "image"
            child["src"] = self.Address(what[4:])
        elif what.startswith("movie:"):
            child["kind"] = "movieclip"
            child["src"] = self.Address(what[6:])
        elif what.startswith("@"):
            child["kind"] = "component"
            child["src"] = self.Address(what[1:])
        elif what in ("text", "loader", "graph", "list", "group"):
            child["kind"] = what
        else:
            Fail("%s line %d: unknown child kind %s" % (self.package, number, what))
        if rect == "full":
            rect = "0,0,%d,%d" % (item["width"], item["height"])
        numbers = [float(v) for v in rect.split(",")]
        child["x"], child["y"] = numbers[0], numbers[1]
        if len(numbers) == 4:
            child["width"], child["height"] = numbers[2], numbers[3]
        gears = []
        for option in words[3:]:
            key, value = option.split("=", 1)
            if key == "show":
                controller, pages = value.split(":")
                gears.append({"type": "display", "controller": controller, "pages": [int(p) for p in pages.split(",")]})
            elif key == "icon" and ":" in value and "=" in value:
                controller, pairs = value.split(":", 1)
                values = []
                for pair in pairs.split(";"):
                    page, picture = pair.split("=")
                    values.append({"page": int(page), "value": self.Address(picture)})
                gears.append({"type": "icon", "controller": controller, "values": values})
            elif key in ("url", "icon", "defaultItem") and value and not value.startswith("ui://"):
                child[key] = self.Address(value[1:] if value.startswith("@") else value)
            elif key == "items":
                child["items"] = self.List(value)
            elif key == "data":
                child["data"] = value
            elif key in ("text", "title"):
                child[key] = value
            else:
                child[key] = Value(value)
        for key in ("x", "y", "width", "height"):
            if key in child and float(child[key]).is_integer():
                child[key] = int(child[key])
        if gears:
            child["gears"] = gears
        return child

    def List(self, which):
        if which == "tabs":
            return [{"url": self.Address(name), "name": name, "title": title}
                    for name, title in (("CollectSubLeft", "Journey"), ("CollectSubCenter", "Tiles"),
                                        ("CollectSubRight", "Daily"))]
        if which == "colourButtons":
            return [{"url": self.Address("DecorationItemBtn")} for _ in range(self.counts["colours"])]
        if which == "marks":
            # Ten marks, the first at 0 and the last at the bar's maximum.
            return [{"url": self.Address("GoldProgressCom"), "name": "mark%d" % (i + 1)} for i in range(10)]
        Fail("unknown list " + which)

    def Build(self):
        items = []
        for component in self.pending:
            item = component["item"]
            if component["controllers"]:
                item["controllers"] = component["controllers"]
            children = [self.Child(component, number, words) for number, words in component["children"]]
            if children:
                item["children"] = children
            transitions = []
            for number, words in component["transitions"]:
                preset = words[1] if len(words) > 1 else "pulse:"
                name, target = (preset.split(":", 1) + [""])[:2] if ":" in preset else (preset, "")
                options = {}
                for option in words[2:]:
                    key, value = option.split("=", 1)
                    options[key] = Value(value)
                try:
                    timeline = Transition(name, target, options)
                except (KeyError, ValueError) as error:
                    Fail("%s line %d: %s" % (self.package, number, error))
                transitions.append(dict({"name": words[0]}, **timeline))
            if transitions:
                item["transitions"] = transitions
            items.append(item)
        return {"name": self.package, "id": self.package_id, "items": items + self.images + self.clips}


def SvgSize(path):
    head = path.read_text(encoding="utf-8", errors="replace")[:2000]
    w = re.search(r'<svg[^>]*\swidth="([\d.]+)', head)
    h = re.search(r'<svg[^>]*\sheight="([\d.]+)', head)
    if not w or not h:
        box = re.search(r'viewBox="[\d.\s-]*?([\d.]+)\s+([\d.]+)"', head)
        if not box:
            Fail("%s gives no size" % path)
        return round(float(box.group(1))), round(float(box.group(2)))
    return round(float(w.group(1))), round(float(h.group(1)))


def BundlePictures(assets):
    """The pictures of the game bundle by entry name: (file name inside the bundle, native size)."""
    folder = assets / "Bundles" / "gameui"
    pictures = {}
    for path in sorted(folder.iterdir()):
        if path.suffix in (".svg", ".png") and not path.stem.startswith("ui_"):
            pictures[path.stem] = (path.name, SvgSize(path) if path.suffix == ".svg" else (128, 128))
    listing = folder / "bundle.json"
    if listing.exists():
        for name, target in json.loads(listing.read_text(encoding="utf-8"))["entries"].items():
            file = assets / target
            pictures[name] = (name + file.suffix, SvgSize(file) if file.suffix == ".svg" else (128, 128))
    return pictures


def Dump(description):
    # One item a block, one child or transition a line: diffs stay readable.
    lines = ['{"name": %s, "id": %s, "items": [' % (json.dumps(description["name"]), json.dumps(description["id"]))]
    items = description["items"]
    for index, item in enumerate(items):
        head = {k: v for k, v in item.items() if k not in ("controllers", "children", "transitions")}
        lists = [(k, item[k]) for k in ("controllers", "children", "transitions") if k in item]
        text = json.dumps(head, ensure_ascii=False)
        if lists:
            text = text[:-1]
            for key, entries in lists:
                text += ',\n  "%s": [\n    ' % key + ",\n    ".join(json.dumps(e, ensure_ascii=False) for e in entries)
                text += "\n  ]"
            text += "}"
        lines.append(text + ("," if index + 1 < len(items) else ""))
    lines.append("]}")
    return "\n".join(lines) + "\n"


def main():
    here = Path(__file__).resolve().parent.parent / "assets"
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=here, help="where the tables and bundle pictures are read")
    parser.add_argument("--out", type=Path, default=None, help="where to write (default: the assets folder)")
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    args = parser.parse_args()
    out = args.out or args.assets
    counts = Counts(args.assets)

    game = Builder("GamePackage", GAME_ID, 6, LAYOUT_GAME, GAME_ART, GAME_CLIPS, BundlePictures(args.assets), counts)
    loading = Builder("LoadingPackage", LOADING_ID, 5, LAYOUT_LOADING, LOADING_ART, {}, {}, counts)
    writes = [(out / "Bundles" / "gameui" / "GamePackage_desc.json", Dump(game.Build())),
              (out / "Resources" / "UIPackage" / "LoadingPackage_desc.json", Dump(loading.Build()))]
    writes += [(out / "Bundles" / "gameui" / (name + ".svg"), Svg(art)) for name, art in sorted(GAME_ART.items())]
    writes += [(out / "Resources" / "UIPackage" / (name + ".svg"), Svg(art)) for name, art in sorted(LOADING_ART.items())]
    stale = []
    for path, text in writes:
        if args.check:
            if not path.exists() or path.read_bytes() != text.encode("utf-8"):
                stale.append(str(path))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8", newline="\n")
    if stale:
        sys.exit("make_packages: differs from its layout, run buildtools/make_packages.py: " + ", ".join(stale))


if __name__ == "__main__":
    main()
