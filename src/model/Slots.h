/*
 * Names the numbered slots of the declaration as plain int constants, grouped by the area they
 * address: period amounts, small corrections, period texts, ICP amounts, general texts, flags and
 * supplement-overview slots. The number alone does not identify the area: 1012 is both
 * T_BtwOmschrijving and E_CorrLeveringen, so the accessor used decides which store it reaches.
 * Period amounts sit in arrays indexed by slot minus 6001, as SuppletieOverzicht does with
 * accumulator[4].
 */
#pragma once
// The declaration's own names for its numbered slots. Period amounts are #6001..#6120, period
// texts #1001..#1020, ICP amounts E1000..E1040, general texts #101..#175, flags F1..F30.

namespace vaxito {

// Period amounts: the boxes of the VAT return.
constexpr int B_NettoOmzetEenentwintig = 6049;
// With 6049 and 6032 these are box 1a's turnover, VAT and gross slots in the box table; as an
// array index 6069 becomes 68.
constexpr int B_btwBedragEenentwintig = 6069;
constexpr int B_EenentwintigBruto = 6032;
constexpr int b_chEenentwintig = 6046;
constexpr int B_NettoOmzetnegen = 6050;
// Box 1b's VAT slot; its turnover is 6050 and its gross amount 6039.
constexpr int B_btwBedragnegen = 6065;
constexpr int B_negenbruto = 6039;
constexpr int b_chNegen = 6047;
constexpr int B_diensten = 6054;
// Box 1c's VAT slot, paired with the turnover in 6054.
constexpr int B_BTWOverigeprodukten = 6079;
constexpr int B_privegebruik = 6053;
constexpr int B_privegebruikTotaal = 6066;
constexpr int B_nul = 6052;
// 2a's turnover slot; its VAT is 6067 and its gross amount 6036.
constexpr int B_VerlegdeBTW = 6055;
constexpr int B_VerlegdeBTWTotaal = 6067;
constexpr int b_dienstenbruto = 6034;
constexpr int b_privebruto = 6035;
constexpr int b_verlegdbruto = 6036;
constexpr int B_subtotNaBinnenland = 6045;
// The three slots 6057, 6056 and 6060 are boxes 3a, 3b and 3c, which hold turnover only and have
// no VAT slot.
constexpr int B_buitenEU = 6057;
constexpr int B_binnenEU = 6056;
constexpr int B_afstandsverkopen = 6060;
// 4a's turnover slot; with 6070 as VAT and 6037 as gross.
constexpr int B_UItlandenbuitenEU = 6058;
constexpr int B_UItlandenbuitenEUTotaal = 6070;
constexpr int B_uitlandenbinnenEU = 6059;
constexpr int B_uitlandenbinnenEUTotaal = 6071;
// Box 5a; SuppletieOverzicht reads it at index 71 of the accumulator, as do 6061 (5b) and 6064
// (5d).
constexpr int B_omzetbelasting = 6072;
constexpr int B_voorbelasting = 6061;
constexpr int B_bedragSubtotaal = 6073;
constexpr int B_vermindering_KOR = 6064;
// Box 5e, the final total of the calculation.
constexpr int B_Totaalbedrag = 6074;
constexpr int B_tebetalen = 6075;
constexpr int b_verschuldigdvoorKOR = 6090;
constexpr int b_voorheffingVoorkor = 6091;
constexpr int b_persaldoPrekor = 6086;
constexpr int b_berekendeKOR = 6087;
constexpr int b_maandvermKor = 6088;
constexpr int b_kwartaalvermkor = 6089;

// Derived period amounts without a name of their own.
constexpr int B_BtwBerekendEenentwintig = 6084; // 1a VAT computed from the turnover
// Not named in the box table; the derived 1a and 1b amounts sit beside the typed ones so both can
// be shown.
constexpr int B_OmzetBerekendEenentwintig = 6085;
constexpr int B_BtwBerekendNegen = 6080;
constexpr int B_OmzetBerekendNegen = 6082;
constexpr int b_overigbruto = 6037;   // 4a gross
constexpr int b_binnenEUbruto = 6038; // 4b gross
constexpr int B_btwGroep1 = 6041;     // VAT of box group 1
constexpr int B_btwGroep4 = 6044;     // VAT of box group 4
constexpr int B_TotaleOmzet = 6040;   // total turnover of all boxes
// Not read by any box row.
constexpr int B_TotaalMetSuppletie = 6028;
constexpr int B_IcpLeveringenKwartaal = 6101;
constexpr int B_IcpLeveringenMaanden = 6102;
constexpr int B_IcpDienstenKwartaal = 6103;
constexpr int B_IcpDienstenMaanden = 6104;
constexpr int B_IcpCorrectiesKwartaal = 6105;
constexpr int B_IcpCorrectiesMaanden = 6106;
constexpr int B_VolgnummerBtw = 6001; // VAT submission files made for the period
constexpr int B_VolgnummerIcp = 6002; // ICP submission files made for the ICP period
constexpr int B_IcpTwijfelachtig = 6029;
constexpr int B_IcpRegelsInGebruik = 6030;
constexpr int B_IcpAfroep = 6107;

// Small corrections (suppletie van gering belang).
constexpr int b_SG_1a21 = 6026;
// The 1a correction pair is 6026/6027, outside the 6005..6025 run that holds 1b to 5e in box
// order.
constexpr int b_SG_1a21_btw = 6027;
constexpr int b_SG_1b = 6005;
constexpr int b_SG_1b_btw = 6006;
constexpr int b_SG_1c = 6007;
constexpr int b_SG_1c_btw = 6008;
constexpr int b_SG_1d = 6009;
constexpr int b_SG_1d_btw = 6010;
constexpr int b_SG_1e = 6011;
// From 2a on, boxes without VAT take one correction slot, so 3a..3c are 6014..6016.
constexpr int b_SG_2a = 6012;
constexpr int b_SG_2a_btw = 6013;
constexpr int b_SG_3a = 6014;
constexpr int b_SG_3b = 6015;
constexpr int b_SG_3c = 6016;
constexpr int b_SG_4a = 6017;
constexpr int b_SG_4a_btw = 6018;
constexpr int b_SG_4b = 6019;
constexpr int b_SG_4b_btw = 6020;
// Group 5 corrections are single slots that the box table uses as geringBtw, since those boxes
// have no turnover.
constexpr int b_SG_5a = 6021;
constexpr int b_SG_5b = 6022;
constexpr int b_SG_5c = 6023;
constexpr int b_SG_5d = 6024;
constexpr int b_SG_5e = 6025;

// Period texts.
constexpr int T_BerichtkenmerkBtw = 1002;
// Period texts of one period record, #1001..#1020.
constexpr int T_BerichtkenmerkIcp = 1003;
constexpr int T_Termijn = 1006;
constexpr int T_AanmaakBtw = 1008;
constexpr int T_AanmaakIcp = 1010;
constexpr int T_IcpOmschrijving = 1011;
constexpr int T_BtwOmschrijving = 1012;
constexpr int T_ViesDatum = 1013;
constexpr int T_ViesTijd = 1014;
constexpr int T_ViesVoluit = 1015;
constexpr int T_KorteNaam = 1016;
constexpr int T_IcpOmschrijvingEngels = 1017;
constexpr int T_BtwOmschrijvingEngels = 1018;
constexpr int T_AanmaakIcpDatum = 1019;

// ICP amounts of a period record used as ICP period.
constexpr int E_CorrLeveringen = 1012;
// These ICP amounts share numbers with the period texts above, so they must be read through the
// ICP amount accessor, not as texts.
constexpr int E_CorrAbc = 1013;
constexpr int E_Leveringen = 1014;
constexpr int E_AbcLeveringen = 1015;
constexpr int E_Correcties = 1016;
constexpr int E_AlleLeveringen = 1017;
constexpr int E_Totaal = 1018;
constexpr int E_Negatief = 1019;
constexpr int E_NietCorrLeveringen = 1022;
constexpr int E_NietCorrAbc = 1023;
constexpr int E_NietLeveringen = 1024;
constexpr int E_NietAbcLeveringen = 1025;
constexpr int E_Niet1026 = 1026; // E1022 + E1023 + E1035
constexpr int E_Niet1027 = 1027; // E1024 + E1025
constexpr int E_NietTotaal = 1028;
constexpr int E_Diensten = 1030;
constexpr int E_DienstenKopie = 1031;
constexpr int E_NietDiensten = 1032;
constexpr int E_NietDienstenKopie = 1033;
constexpr int E_CorrDiensten = 1034;
constexpr int E_NietCorrDiensten = 1035;

// General texts.
constexpr int G_MarkeringBedrijf = 101;
// General texts of the declaration, #101..#175.
constexpr int G_MarkeringConsulent = 102;
constexpr int p_IdNumContact = 103; // Becon number of the consultant
constexpr int p_VoorlContact = 106;
constexpr int p_TussenvContact = 109;
constexpr int p_AchternContact = 112;
constexpr int G_Gereserveerd113 = 113;
constexpr int G_BeconWaarschuwing = 114;
constexpr int p_TelnrContact = 115;
constexpr int G_BtwIdNummer = 116;
constexpr int G_BtwIdVolgnummer = 117;
constexpr int G_BtwIdVolledig = 118;
constexpr int G_IcpPeriodeTag = 119;
constexpr int G_BtwPeriodeTag = 120;
constexpr int Bedrijfsnaam = 121;
constexpr int G_Bezoekadres = 122;
constexpr int Plaats = 123;
constexpr int Telefoonnummer = 124;
constexpr int G_IcpStraat = 125;
constexpr int Postcode = 126;
constexpr int G_PeriodeSoort = 127;
constexpr int G_PlaatsOndertekening = 128;
constexpr int G_DatumOndertekening = 129;
constexpr int p_postcodeverzendIcl = 131;
constexpr int p_plaatsverzendIcl = 132;
constexpr int G_IcpHuisnummer = 139;
constexpr int p_BedrijfsnaamEenheidICLFE = 140;
constexpr int G_EenheidAdres = 141;
constexpr int G_EenheidPostcodePlaats = 142;
constexpr int P_NummerICLEenheidFE = 143;
constexpr int G_RolCode = 144;
constexpr int Finummer = 145;
constexpr int P_Nummereenheid = 146;
constexpr int Bankrekening = 147;
constexpr int dat_eindebedrijfvast = 148;
constexpr int G_IcpToevoeging = 149;
constexpr int G_Belastingjaar = 150;
constexpr int landICLFE = 155;
constexpr int P_BTWiclFE = 156;
constexpr int G_LaatsteBtwVerzending = 158;
constexpr int G_LaatsteIcpVerzending = 159;
// SuppletieOverzicht reads 161+i for i 0..9 as the description of supplement line i, beside
// S_Omzet1+i and S_Btw1+i.
constexpr int G_SupplementOmschrijving1 = 161; // ..170

// Flags.
constexpr int F_Transport = 17;
// Flags F1..F30; F_SuppletieKor is read as text and only "j" switches the reduction on.
constexpr int F_Goedkeuring = 20;
constexpr int F_Engels = 22;
constexpr int janeeBPL = 23;
constexpr int F_SuppletieKor = 24;
constexpr int F_VerslagFormaat = 25;
constexpr int jn_GevestigdInNederland = 30;

// Supplement overview slots.
constexpr int S_Omzet1 = 1301;      // ..1310
// Read as a real through SupplementReeel; a value above 0.00001 makes SuppletieOverzicht recompute
// S_Btw1+i.
constexpr int S_Percentage1 = 1311; // ..1320, not stored
// Line i's VAT; overwritten when that line has a percentage, otherwise kept as typed.
constexpr int S_Btw1 = 1321;        // ..1330
// Subtracted from the administrative VAT total to form ClSubtotaalAdm.
constexpr int S_VoorbelastingAdm = 1333;
// Added to the returns' total in SuppletieOverzicht.
constexpr int S_CorrectieVorigJaar = 1339;

} // namespace vaxito
