/*
 * Gives each shared dataset of the data module a name as an inline constexpr char array in
 * namespace ds. The code passes these where TDataservice takes a QString, as Isociete() does with
 * dataset(ds::Isociete). That lookup lower-cases the name, so the capitals seen in several
 * constants do not change which dataset is found.
 */
#pragma once

// The names of the shared datasets of the data module (shared_datasets.cpp declares each under its
// constant), so that a name misspelt in the code fails to compile instead of failing when a screen
// opens. Spelt as the data module's table spells them; the data module itself ignores case.
namespace ds {

// The dataset that DataModuleCreate closes and reopens right after the connection opens.
inline constexpr char Isociete[] = "Isociete";
inline constexpr char ifacture[] = "ifacture";
inline constexpr char ifacturedetail[] = "ifacturedetail";
inline constexpr char iclient[] = "iclient";
inline constexpr char iarticle[] = "iarticle";
inline constexpr char isituationclient[] = "isituationclient";
inline constexpr char icertificat[] = "icertificat";
inline constexpr char ifactureavoir[] = "ifactureavoir";
inline constexpr char Ifactureavoirdetail[] = "Ifactureavoirdetail";
inline constexpr char idevisclient[] = "idevisclient";
inline constexpr char idevisclientdetail[] = "idevisclientdetail";
inline constexpr char iencours[] = "iencours";
inline constexpr char iclientreg[] = "iclientreg";
inline constexpr char iclientregdetail[] = "iclientregdetail";
// All capitals, found by the same lower-case lookup.
inline constexpr char IFRSREG[] = "IFRSREG";
inline constexpr char IFRSREGDETAIL[] = "IFRSREGDETAIL";
inline constexpr char ieffets[] = "ieffets";
inline constexpr char ifournis[] = "ifournis";
inline constexpr char iSITUATIONFRS[] = "iSITUATIONFRS";
inline constexpr char ifrsfacture[] = "ifrsfacture";
inline constexpr char ifrsfacturedetail[] = "ifrsfacturedetail";
inline constexpr char icharge[] = "icharge";
inline constexpr char iproduitscharge[] = "iproduitscharge";
inline constexpr char icompte[] = "icompte";
// This name and the next two are the ones installAccountTableRules compares, also without case, to
// add its after-insert defaults.
inline constexpr char imvtcomptes[] = "imvtcomptes";
inline constexpr char icarnetcheque[] = "icarnetcheque";
inline constexpr char icheques[] = "icheques";
inline constexpr char ITRANSPORT[] = "ITRANSPORT";
inline constexpr char ibontransportdetail[] = "ibontransportdetail";
inline constexpr char iiteneraire[] = "iiteneraire";
inline constexpr char itarif[] = "itarif";
inline constexpr char IPERSON[] = "IPERSON";
inline constexpr char ICAMION[] = "ICAMION";
inline constexpr char itypecamion[] = "itypecamion";
inline constexpr char IREMORQUE[] = "IREMORQUE";
inline constexpr char ientretien[] = "ientretien";
inline constexpr char Ientretiendetail[] = "Ientretiendetail";
inline constexpr char itypeentretien[] = "itypeentretien";
inline constexpr char IdepensesCamion[] = "IdepensesCamion";
inline constexpr char iarticleentretien[] = "iarticleentretien";
inline constexpr char Icamionprogram[] = "Icamionprogram";
inline constexpr char irapport[] = "irapport";
inline constexpr char irapportdetail[] = "irapportdetail";
inline constexpr char ivisite[] = "ivisite";
inline constexpr char ivisitedetail[] = "ivisitedetail";
inline constexpr char iparametrecontrole[] = "iparametrecontrole";
inline constexpr char IBRANCHE[] = "IBRANCHE";
inline constexpr char IRISQUE[] = "IRISQUE";
inline constexpr char Ifamillecontrat[] = "Ifamillecontrat";
inline constexpr char itypecontrat[] = "itypecontrat";
inline constexpr char icontrat[] = "icontrat";
inline constexpr char Isinistre[] = "Isinistre";
inline constexpr char IFEUILLE[] = "IFEUILLE";
inline constexpr char ifeuilledetail[] = "ifeuilledetail";
inline constexpr char iutilisateur[] = "iutilisateur";
inline constexpr char iutilisateurautorisation[] = "iutilisateurautorisation";
inline constexpr char iagenda[] = "iagenda";
inline constexpr char itypeagenda[] = "itypeagenda";
inline constexpr char irepertoire[] = "irepertoire";
inline constexpr char Iscandossier[] = "Iscandossier";
inline constexpr char icloture[] = "icloture";
// A constant compiles even without a declaration behind it; dataset() and ownDataset() then throw
// "inconnu" at run time.
inline constexpr char iDEVISE[] = "iDEVISE";

} // namespace ds
